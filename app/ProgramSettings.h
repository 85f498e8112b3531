// The program's toolkit settings: its face, icons and names. The program, its tests, fuzz
// targets and benches all start the toolkit with these.
#pragma once

namespace fw::qt {
struct ToolkitSettings;
}

const fw::qt::ToolkitSettings& ProgramToolkitSettings();
