#pragma once
// How every dialog and page of the game is opened and closed: the set-up operation of the
// dialog's own component first, then the object shown, then its animator's "TriOpen". Closing
// fires "TriClose"; the close animation's end event hides the object.

#include <string>
#include <string_view>

#include "core/ModulesTypes.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

namespace tl {
class GameObject;
class World;
}  // namespace tl

namespace DialogOpening {

// Calls `setupOperation` on the dialog's components (when one offers it), shows the dialog and
// fires "TriOpen". Nothing happens without a dialog.
void OpenDialog(const ObjectRef& dialog, std::string_view setupOperation = {},
                std::string_view argument = {});
// Fires "TriClose" on an open dialog; a dialog without an animator is hidden at once.
void CloseDialog(const ObjectRef& dialog);
// Shown and not yet hidden by its close animation.
bool IsOpen(const ObjectRef& dialog);

// The first component of `object` or its subtree (inactive ones too) whose type has the content
// name `typeName`; none when no such type or component exists yet.
tl::Component* FindComponent(const tl::GameObject* object, std::string_view typeName);
// The same over every root of `world`, kept-across-loads objects included.
tl::Component* FindComponent(const tl::World& world, std::string_view typeName);
// Calls `operation` on the first component of type `typeName` under `object`; false when there
// is none.
bool CallOnComponent(const tl::GameObject* object, std::string_view typeName,
                     std::string_view operation, std::string_view argument = {});

}  // namespace DialogOpening

// Opens `dialog` by the protocol when its operation "Open" is called: what a button of another
// dialog binds to when that dialog has no component of its own to do it.
class DialogOpener : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "DialogOpener";
    static void describe(tl::TypeBuilder<DialogOpener>& type);

    // ---- editor values --------------------------------------------------------------------
    ObjectRef dialog;
    std::string setupOperation;

    void Open() { DialogOpening::OpenDialog(dialog, setupOperation); }
};
