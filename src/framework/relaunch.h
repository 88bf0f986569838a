#pragma once
// What a relaunched program is given so that it goes on where this one
// stopped: our own arguments, and in the browser shell the address the open
// pages use (its port in the arguments, its token in the environment), so a
// page that loses its connection finds the new program where it left the old.
#include <optional>
#include <string>
#include <vector>

namespace quillmar::framework {

// The environment entry a relaunched browser shell takes its token from.
inline constexpr const char* kRelaunchTokenVariable = "QUILLMAR_RELAUNCH_TOKEN";

// Called by the browser shell once it listens; main thread, before any
// command can relaunch.
void keep_address_on_relaunch(unsigned port, const std::string& token);

// Our arguments after the program's name, as the kernel recorded them, with
// "--port" set to the kept port when there is one.
std::vector<std::string> relaunch_arguments(const std::vector<std::string>& own);
std::vector<std::string> own_arguments();

// Puts the kept token into this process's environment, for the program
// about to be started or executed; nothing when none is kept.
void pass_token_on_relaunch();

// The token a relaunch handed over (48 hex digits, else none), taken out of
// the environment so that nothing this program starts sees it.
std::optional<std::string> take_relaunch_token();

}  // namespace quillmar::framework
