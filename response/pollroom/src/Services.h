#pragma once
// The two services the response activities use, fetched once while still missing.
class IKernelCenter;
class IDocvault;

namespace pollroom {

void FetchServices();
IKernelCenter* KernelCenter();
IDocvault* Docvault();
// Drops the pointers (the platform they came from has ended).
void ForgetServices();

}  // namespace pollroom
