#pragma once
// Makes a row of the shop's list unfold (to show its description) and fold again over a few
// physics steps. Opening a row folds every other open row; while a row near the bottom of the
// view opens, the list scrolls with it so the unfolded part comes into view. The scroll view's
// elasticity and glide are off while a row moves and come back afterwards.
//
// It sits on the row's button (named "ButDown"); the row it resizes is the button's
// grandparent, one child of the list `listItems` ("AllElements"), whose rows it keeps stacked
// from the top by their heights.

#include <string_view>

#include "core/ModulesTypes.h"
#include "platform/scene/handle.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/ui_control.h"

namespace tl {
class ScrollList;
class UiRect;
}  // namespace tl

class ButtonDownItem : public tl::UiControl {
  public:
    static constexpr std::string_view kTypeName = "ButtonDownItem";
    static void describe(tl::TypeBuilder<ButtonDownItem>& type);

    // ---- editor values --------------------------------------------------------------------
    ObjectRef listItems;  // parent of all rows
    float minHeightItem = 80;
    float maxHeightItem = 160;
    int timeRun = 10;  // physics steps of one fold or unfold
    bool statusOpen = false;
    ObjectRef objParent;                      // the scrolled content
    tl::Handle<tl::ScrollList> myScrollrect;  // the scroll view
    float pointWorld = -1;  // touches below this height (reference units) pull the list up

    // ---- state ----------------------------------------------------------------------------
    float originElas = 0, originDeceler = 0;
    tl::Handle<tl::UiRect> layoutEdit;  // the row
    float stepRun = 0;
    bool mesRun = false;
    int runTime = 0;
    int typeRun = 1;  // +1 opening, -1 closing
    bool pullUp = false;

    // ---- operations -----------------------------------------------------------------------
    // `touchHeight`: where the touch is, reference units from the bottom of the screen.
    void ButtonDown(float touchHeight);
    void ButtonUp();
    void ButtonClick();

    // ---- touches --------------------------------------------------------------------------
    void pointerDown(const tl::UiRect& rect, tl::Vec2 screen) override;
    void click() override;

  protected:
    void onStart() override;
    void onPhysicsStep() override;

  private:
    void StartRun(int direction);
    void FinishRun();
    float RowHeight() const;
    void SetRowHeight(float height) const;
    // Puts the rows of listItems one under the other and sizes objParent to hold them.
    void StackRows() const;

    float pressHeight_ = 0;
};
