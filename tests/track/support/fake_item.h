#pragma once
// A stand-in collectible record for the block tests: a component named as the collectibles'
// type that counts the decisions it is asked for and can hide itself when asked.

#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/type_registry.h"

namespace tl::test {

class FakeItem : public Component {
  public:
    static constexpr std::string_view kTypeName = "ItemInformation";
    static void describe(TypeBuilder<FakeItem>& type) {
        type.operation("CallStart", &FakeItem::CallStart);
    }
    void CallStart() {
        ++decisions;
        if (hideWhenAsked)
            gameObject().setActive(false);
    }
    int decisions = 0;
    bool hideWhenAsked = false;
};

}  // namespace tl::test
