#include "serverpages/ExecuteComposer.h"

#include "framework/Pattern.h"

fw::Composition<> ComposeAspExecute(const AspExecuteInput& in)
{
    return fw::Fill("{{conn}}.execute(\"{{sql}}\")", {{"conn", in.conn}, {"sql", in.sql}});
}
