// The SQL builders' dialog templates; their ids are in sql/SqlIds.h.
#pragma once

#include "framework/Template.h"

#include <vector>

const std::vector<fw::DialogTemplate>& SqlTemplates();
// The builders' messages.
const std::vector<fw::StringEntry>& SqlStrings();
