#pragma once
// Three small interface behaviours: a label whose background stretches with its text, a
// placeholder that hides once a picture arrives, and an object an animation event hides.

#include <string_view>

#include "core/ModulesTypes.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

// A label on a background that stretches with the length of its text.
class AutoScaleUILabel : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "AutoScaleUILabel";
    static void describe(tl::TypeBuilder<AutoScaleUILabel>& type);

    float widthStart = 100;
    float widthPerUnit = 7;
    ObjectRef background;
    float deltaWidth = 0;

  protected:
    void onStart() override;
    void onFrame() override;
};

// Hides its object once `imageCheck` shows a picture (a placeholder over an avatar).
class AutoDisableMe : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "AutoDisableMe";
    static void describe(tl::TypeBuilder<AutoDisableMe>& type);

    ObjectRef imageCheck;

  protected:
    void onPhysicsStep() override;
};

// Hides its object when an animation event asks (DisableObjects).
class DisableMe : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "DisableMe";
    static void describe(tl::TypeBuilder<DisableMe>& type);

    void DisableObjects();
};
