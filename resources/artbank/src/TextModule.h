#pragma once
namespace artbank {
// The system's default LCID narrowed to the three text languages: 2052, 1028 or 1033.
int MapDefaultLcid(int lcid);
}  // namespace artbank
