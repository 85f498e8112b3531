// The SQL an output is written in. Every composer of a statement takes it; the names it
// quotes and the forms it writes may come to differ by engine.
#pragma once

enum class Dialect {
    Legacy,  // the texts as the builders have always written them
};
