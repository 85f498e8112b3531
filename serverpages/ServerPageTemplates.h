// The server-page dialogs' templates; their ids are in serverpages/ServerPageIds.h.
#pragma once

#include "framework/Template.h"

#include <vector>

const std::vector<fw::DialogTemplate>& ServerPageTemplates();
// The code dialogs' messages.
const std::vector<fw::StringEntry>& ServerPageStrings();
