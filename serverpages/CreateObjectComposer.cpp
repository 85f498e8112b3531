#include "serverpages/CreateObjectComposer.h"

#include "framework/Pattern.h"

fw::Composition<> ComposeCreateObject(const CreateObjectInput& in)
{
    return fw::Fill("Set {{object}}{{creation}}", {{"object", in.object}, {"creation", in.classPiece}});
}
