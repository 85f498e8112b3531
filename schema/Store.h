// What is kept between runs: the recent connections (never a password) in the user's
// configuration folder, and the schema last read from each in the cache folder.
#pragma once

#include "schema/Model.h"

namespace schema {

// Puts `params` first in the recent connections.
void Remember(const ConnectionParams& params);
void StoreSchema(const ConnectionParams& params, const Schema& schema);

}  // namespace schema
