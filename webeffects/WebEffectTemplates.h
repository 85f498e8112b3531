// The page snippet dialogs' templates; their ids are in webeffects/WebEffectIds.h.
#pragma once

#include "framework/Template.h"

#include <vector>

const std::vector<fw::DialogTemplate>& WebEffectTemplates();
