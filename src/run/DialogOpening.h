#pragma once
// How every dialog and page of the game is opened and closed: the set-up operation of the
// dialog's own component first, then the object shown, then its animator's "TriOpen". Closing
// fires "TriClose"; the close animation's end event hides the object.

#include <string>
#include <string_view>

#include "core/ModulesTypes.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"

namespace DialogOpening {

// Calls `setupOperation` on the dialog's components (when one offers it), shows the dialog and
// fires "TriOpen". Nothing happens without a dialog.
void OpenDialog(const ObjectRef& dialog, std::string_view setupOperation = {},
                std::string_view argument = {});
// Fires "TriClose" on an open dialog; a dialog without an animator is hidden at once.
void CloseDialog(const ObjectRef& dialog);
// Shown and not yet hidden by its close animation.
bool IsOpen(const ObjectRef& dialog);

// ---- the components of other objects --------------------------------------------------------
// The first component of type T on `object` or in its subtree (inactive ones too); none without
// an object.
template <class T>
T* FindComponent(const tl::GameObject* object) {
    return object ? object->getComponentInChildren<T>(true) : nullptr;
}
// The same over every root of `world`, kept-across-loads objects included.
template <class T>
T* FindComponent(const tl::World& world) {
    for (const auto& root : world.roots()) {
        if (T* found = FindComponent<T>(root.get()))
            return found;
    }
    return nullptr;
}

// ---- component types still to come ----------------------------------------------------------
// The game already calls some component types that are not built yet; until they are, these
// find them by content name and call their operations by name, and the calls do nothing. Each
// call switches to FindComponent<T> and a direct call once its type exists. A type name that
// is neither registered nor listed as to come, or an operation the registered type does not
// offer, is a code error (Log::codeError), never a silent no-op.
tl::Component* FindComponent(const tl::GameObject* object, std::string_view typeName);
tl::Component* FindComponent(const tl::World& world, std::string_view typeName);
// Calls `operation` on the first component of type `typeName` under `object`; false when there
// is none yet.
bool CallOnComponent(const tl::GameObject* object, std::string_view typeName,
                     std::string_view operation, std::string_view argument = {});
bool CallOnComponent(tl::Component* component, std::string_view operation,
                     std::string_view argument = {});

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
