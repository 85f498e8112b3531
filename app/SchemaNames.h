// The names of the database read, offered in the builders' name fields.
#pragma once

#include "framework/Names.h"
#include "schema/Model.h"

#include <memory>

// Offers the names of `schema` in every dialog opened from now on; null: none, and the
// dialogs are as they are with no database. Any thread; the keys are prepared in the caller's
// (30 ms at 5,000 tables of 40 columns).
void OfferSchemaNames(std::shared_ptr<const schema::Schema> schema);

// The source over `schema`, its keys prepared once; null for none.
std::shared_ptr<const fw::NameSource> MakeSchemaNames(std::shared_ptr<const schema::Schema> schema);
