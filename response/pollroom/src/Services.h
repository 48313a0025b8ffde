#pragma once
// The two services the response activities use, fetched once while still missing.
class IKernelCenter;
class IDocvault;

namespace pollroom {

void FetchServices();
IKernelCenter* KernelCenter();
IDocvault* Docvault();

}  // namespace pollroom
