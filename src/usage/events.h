#pragma once
// Counting events into the stored record, and taking sent ones out again.
#include <string>
#include <vector>

#include "framework/json.h"
#include "usage/stored.h"

namespace quillmar::usage {

// Counts one event of `day`: nothing once consent is false; into `pending`
// before the answer (a new one dropped when 200 are held), else into `queue`
// (the oldest dropped past 1,000). A repeat of the same day, name and props
// raises that entry's count.
void push(Stored& stored, const std::string& day, const std::string& name, const framework::Json& props);

// Drops the oldest queued events until at most 1,000 remain.
void trim_queue(Stored& stored);

// Takes sent events out of the queue by their counts: each lowers the count of
// the queued entries with the same day, name and props, oldest first, and
// entries that reach 0 are removed. Counts added after the batch was read, and
// events recorded meanwhile, stay queued.
void subtract_sent(Stored& stored, const std::vector<QueuedEvent>& sent);

}  // namespace quillmar::usage
