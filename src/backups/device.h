#pragma once
// The device slug in copy names: who took the copy, e.g. "studiomac202.3f0a".
#include <string>
#include <string_view>

#include "framework/app.h"

namespace quillmar::backups {

// The name part: the computer's name lower-cased, only its ASCII letters and
// digits, at most 12 of them; "linux" when none are left.
std::string slug_name_part(std::string_view computer_name);

// True for exactly four hexadecimal digits, in either case.
bool is_machine_id(std::string_view text);

// This computer's slug. Takes the machine id from "backups.json"; when it has
// none that is valid, makes a random one and stores it with the other
// preferences kept. When storing fails the slug is the name part alone.
std::string device_slug(const framework::App& app);

}  // namespace quillmar::backups
