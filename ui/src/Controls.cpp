/*
 * Setters store the new state first and notify afterwards: Changed() raises the revision and calls
 * OnStateChanged, then controls with a value call OnChange, so handlers read the new value.
 * Assigning an equal value usually returns before any of this, which stops a handler that writes
 * the same value back from looping. The form passes file dialogs and messages to installed
 * handlers and reports showing and closing once each.
 */
#include "ui/Controls.h"

#include <utility>

namespace ui {

void TControl::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  if (left_ == left && top_ == top && width_ == width && height_ == height) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Changed();
}

void TControl::SetFont(std::u16string name, int32_t height) {
  if (font_name_ == name && font_height_ == height) return;
  font_name_ = std::move(name);
  font_height_ = height;
  Changed();
}

void TControl::Changed() {
  ++revision_;
  if (OnStateChanged) OnStateChanged();
}

// Climbs the parent links starting at the control itself, so a form returns itself and a control
// outside any form returns null.
TForm* TControl::Form() {
  TControl* c = this;
  while (c && c->Kind() != ControlKind::Form) c = c->parent_;
  return static_cast<TForm*>(c);
}

// ------------------------------------------------------------ TContainer --

void TContainer::Adopt(std::unique_ptr<TControl> child) {
  // The parent is set first because child is empty once it has been moved into the list.
  child->parent_ = this;
  children_.push_back(std::move(child));
}

// Direct children are compared before any nested container is entered, so the nearer of two equal
// names wins. A frame can be found by its own name, but its contents are not searched.
TControl* TContainer::FindComponent(std::u16string_view name) const {
  for (const auto& child : children_) {
    if (child->Name() == name) return child.get();
  }
  for (const auto& child : children_) {
    if (child->Kind() == ControlKind::Frame) continue;  // the frame's own controls
    if (auto* box = dynamic_cast<const TContainer*>(child.get())) {
      if (TControl* found = box->FindComponent(name)) return found;
    }
  }
  return nullptr;
}

// ------------------------------------------------------ TCheckBox, TEdit --

void TCheckBox::SetChecked(bool v) {
  if (checked_ == v) return;
  checked_ = v;
  Changed();
  if (OnChange) OnChange();
}

void TEdit::SetText(std::u16string v) {
  if (text_ == v) return;
  text_ = std::move(v);
  Changed();
  if (OnChange) OnChange();
}

// ------------------------------------------------------------- TComboBox --

void TComboBox::SetItems(std::vector<std::u16string> items) {
  // Equal items alone are not enough to return: with an entry selected or text present, the same
  // list still clears both and notifies.
  if (items_ == items && item_index_ == -1 && text_.empty()) return;
  items_ = std::move(items);
  item_index_ = -1;
  text_.clear();
  ValueChanged();
}

void TComboBox::AddItem(std::u16string item) {
  items_.push_back(std::move(item));
  ValueChanged();
}

void TComboBox::SetItemIndex(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= items_.size()) index = -1;
  std::u16string text = index < 0 ? std::u16string() : items_[static_cast<size_t>(index)];
  // The text is compared too, because typed text can stand beside index -1; SetItemIndex(-1) must
  // then still clear it.
  if (item_index_ == index && text_ == text) return;
  item_index_ = index;
  text_ = std::move(text);
  ValueChanged();
}

void TComboBox::SetText(std::u16string text) {
  int32_t found = -1;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i] == text) {
      found = static_cast<int32_t>(i);
      break;
    }
  }
  // A pure list ignores text that matches no item and keeps its selection; otherwise unmatched
  // text is kept with index -1.
  if (style_ == TComboStyle::DropDownList) {
    if (found >= 0) SetItemIndex(found);
    return;
  }
  if (item_index_ == found && text_ == text) return;
  item_index_ = found;
  text_ = std::move(text);
  ValueChanged();
}

void TComboBox::ValueChanged() {
  Changed();
  if (OnChange) OnChange();
}

// ----------------------------------------------------------- TTabControl --

void TTabControl::SetTabs(std::vector<std::u16string> tabs) {
  if (tabs_ == tabs) return;
  tabs_ = std::move(tabs);
  // The selection is kept by position, not by caption: index 2 is dropped when only two tabs
  // remain.
  if (tab_index_ >= static_cast<int32_t>(tabs_.size())) tab_index_ = -1;
  Changed();
}

void TTabControl::SetTabIndex(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= tabs_.size()) index = -1;
  Set(tab_index_, index);
}

// OnChanging can veto the switch by clearing allow, before the index moves. Choosing the current
// tab or one out of range returns false without asking.
bool TTabControl::SelectTab(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= tabs_.size() || index == tab_index_) {
    return false;
  }
  bool allow = true;
  if (OnChanging) OnChanging(allow);
  if (!allow) return false;
  SetTabIndex(index);
  if (OnChange) OnChange();
  return true;
}

// ------------------------------------------------------------------ TForm --

void TForm::Show() {
  if (shown_) return;
  // Set before the handler runs, so a nested Show() returns at once.
  shown_ = true;
  if (OnShow) OnShow();
}

TFileDialogResult TForm::ChooseFile(const TFileDialogRequest& request) {
  if (FileDialogHandler) return FileDialogHandler(request);
  TFileDialogResult r;
  r.Result = TFileDialogResult::Outcome::Failed;
  r.Error = u"no window shows the form";
  return r;
}

bool TForm::ShowMessage(std::u16string_view text) {
  return MessageHandler ? MessageHandler(text) : false;
}

void TForm::Close() {
  if (closed_) return;
  closed_ = true;
  if (OnClose) OnClose();
}

}  // namespace ui
