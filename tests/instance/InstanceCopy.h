#pragma once

// What instance_copy, the stand-in for another copy of the program, is asked to do and
// what it answers.
namespace instance_copy {

// Claims; when another copy holds the claim, asks it to raise; ends at once.
constexpr const char* SecondMode = "second";
// Claims; when the claim is won, listens and writes "raised" for each request, forever.
constexpr const char* HoldMode = "hold";

// The exit code of SecondMode is made of these bits.
constexpr int ClaimedBit = 1;
constexpr int DeliveredBit = 2;
constexpr int UsageError = 64;

// The lines HoldMode writes.
constexpr const char* ClaimedLine = "claimed\n";
constexpr const char* RefusedLine = "refused\n";
constexpr const char* RaisedLine = "raised\n";

}  // namespace instance_copy
