// A binding without a display: it keeps, for every control of a form, the
// state a widget would show, and turns user actions into the control-model
// calls a toolkit binding makes (the contract in ui/Controls.h). Tests
// drive a whole dialog through it, and it runs the same conformance table
// as the toolkit bindings (it is its own probe, ui/BindingProbe.h).
//
// What a real toolkit adds and this binding leaves out: drawing (a paint
// box keeps the picture it would paint), the system's file dialogs (a
// script answers them), message windows (the texts are kept), fonts,
// the mouse (actions name their target instead), typing character by
// character (Type replaces the whole text), memos typed into, and screens
// (a window position is taken as it is).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/BindingProbe.h"
#include "ui/Controls.h"
#include "ui/DialogLayout.h"

namespace ui::headless {

class HeadlessDialog final : public BindingProbe {
 public:
  // Builds the widgets for form and hooks its controls. The form must
  // outlive the binding.
  explicit HeadlessDialog(TForm& form);
  // Removes the hooks from the controls.
  ~HeadlessDialog() override;
  HeadlessDialog(const HeadlessDialog&) = delete;
  HeadlessDialog& operator=(const HeadlessDialog&) = delete;

  bool Act(const UserAction& action) override;
  WidgetState Read(const TControl& control) override;

  // The user actions (UserAction tells what each does). False, with
  // nothing done, when the action does not apply: no widget, hidden (or
  // inside something hidden), or a control of another kind.
  bool Focus(TControl& control);
  bool Type(TControl& field, std::u16string text);
  bool Toggle(TControl& box);
  bool PickItem(TControl& list, int32_t index);
  bool PickTab(TControl& tabs, int32_t index);
  bool Press(TControl& button);
  // False when nothing in the window took the key.
  bool Key(UserKey key, char16_t letter = 0);
  void CloseBox();
  void MoveWindow(int32_t x, int32_t y);

  // The file dialogs the form asks for (contract item 10) are answered by
  // script, as the user would answer them; without one the user cancels.
  using FileDialogScript = std::function<TFileDialogResult(const TFileDialogRequest&)>;
  void AnswerFileDialogs(FileDialogScript script) { file_dialogs_ = std::move(script); }

  // The messages the form showed over its window (contract item 11), in
  // order; each counts as closed by the user at once.
  const std::vector<std::u16string>& Messages() const { return messages_; }

  // The control with the keyboard focus, or nullptr.
  TControl* Focused() const;
  // The controls Tab visits, in order.
  std::vector<TControl*> FocusOrder() const;

 private:
  struct Widget {
    TControl* control = nullptr;
    Widget* parent = nullptr;
    WidgetState state;
  };

  void Build(TControl& control, Widget* parent, const TRect& placed);
  void Mirror(Widget& w);
  Widget* Find(const TControl& control) const;
  bool Usable(const Widget* w) const;
  bool IsStop(const Widget* w) const;
  // The first usable button, in focus order, that wanted accepts.
  TControl* FindButton(bool (*wanted)(const TButton&)) const;
  // The first usable button or check box, in focus order, whose caption has
  // the access key (lower-case).
  TControl* FindByAccessKey(char16_t key) const;
  bool SwitchTab(int32_t delta);
  void SyncPosition();

  TForm& form_;
  std::vector<std::unique_ptr<Widget>> widgets_;  // parents first, children in focus order
  std::unordered_map<const TControl*, Widget*> by_control_;
  TControl* focus_ = nullptr;
  bool syncing_position_ = false;
  FileDialogScript file_dialogs_;
  std::vector<std::u16string> messages_;
};

}  // namespace ui::headless
