/*
 * Keeps one Widget record per control of a form and plays the user against these records, with no
 * toolkit behind them. Build walks the control tree once, depth first, and the resulting order of
 * widgets_ decides the focus order and which button, check box or tab control a key reaches. A
 * control that changes calls Mirror, which copies it into its record; an action checks the record,
 * then calls the control's own setter or event method. The window position is the exception: a
 * user's move stays in the record until SyncPosition hands it to the form.
 */
#include "ui/headless/HeadlessDialog.h"

#include <algorithm>
#include <utility>

namespace ui::headless {
namespace {

// Kinds painted in their Color (contract item 6).
bool PaintsColor(ControlKind kind) {
  // These two show their parent's background, so Mirror reports 0 for them instead of their Color.
  return kind != ControlKind::Label && kind != ControlKind::CheckBox;
}

// Kinds that take the keyboard focus (containers never do).
bool TakesFocus(ControlKind kind) {
  switch (kind) {
    case ControlKind::TabControl:
    case ControlKind::Button:
    case ControlKind::Edit:
    case ControlKind::CheckBox:
    case ControlKind::ComboBox:
    case ControlKind::Memo:
      return true;
    default:
      return false;
  }
}

// Breaks stand between lines only, so {"a", "", "b"} gives "a\n\nb". No lines and one empty line
// both give an empty text.
std::u16string JoinLines(const std::vector<std::u16string>& lines) {
  std::u16string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) out += u'\n';
    out += lines[i];
  }
  return out;
}

// Plain functions, since FindButton takes a function pointer.
bool IsDefault(const TButton& b) { return b.Default(); }
bool IsCancel(const TButton& b) { return b.Cancel(); }

// The caption of a control that an access key can act on; nullptr for others.
const std::u16string* AccessCaption(const TControl& c) {
  // The pointer refers to the control's own string, so use it before the caption can change.
  if (c.Kind() == ControlKind::Button) return &static_cast<const TButton&>(c).Caption();
  if (c.Kind() == ControlKind::CheckBox) return &static_cast<const TCheckBox&>(c).Caption();
  return nullptr;
}

}  // namespace

// The tree is built before the handlers go in and the first focus is chosen, because FocusOrder
// reads widgets_. The file dialog hook looks at file_dialogs_ when it is called, so a script set
// after construction still counts; the default result it falls back on is Cancelled.
HeadlessDialog::HeadlessDialog(TForm& form) : form_(form) {
  Build(form, nullptr, TRect{form.Left(), form.Top(), form.ClientWidth(), form.ClientHeight()});
  form.FileDialogHandler = [this](const TFileDialogRequest& request) {
    return file_dialogs_ ? file_dialogs_(request) : TFileDialogResult{};
  };
  form.MessageHandler = [this](std::u16string_view text) {
    // Copies the text, as the view need not outlive the call.
    messages_.emplace_back(text);
    return true;
  };
  // A dialog opens with the focus on its first stop.
  const std::vector<TControl*> order = FocusOrder();
  if (!order.empty()) focus_ = order.front();
}

// The hooks capture this object and its records, so a control changed after the binding is gone
// would otherwise call into freed memory. This touches the form and its controls, which is why
// they must still exist here.
HeadlessDialog::~HeadlessDialog() {
  form_.FileDialogHandler = nullptr;
  form_.MessageHandler = nullptr;
  for (const auto& w : widgets_) w->control->OnStateChanged = nullptr;
}

void HeadlessDialog::Build(TControl& control, Widget* parent, const TRect& placed) {
  // Each record is allocated on its own, so the pointers held by by_control_, by child records and
  // by the hooks stay valid while the vector grows.
  widgets_.push_back(std::make_unique<Widget>());
  Widget* w = widgets_.back().get();
  w->control = &control;
  w->parent = parent;
  w->state.exists = true;
  w->state.left = placed.left;
  w->state.top = placed.top;
  w->state.width = placed.width;
  w->state.height = placed.height;
  by_control_[&control] = w;
  // Runs after the placed rectangle is stored, because Mirror leaves the size of the form and the
  // whole rectangle of a docked control as they are.
  Mirror(*w);
  control.OnStateChanged = [this, w] { Mirror(*w); };

  auto* box = dynamic_cast<TContainer*>(&control);
  if (!box) return;
  // Panels keep a one-pixel bevel inside their client area.
  const int32_t border = control.Kind() == ControlKind::Panel ? 1 : 0;
  const std::vector<TRect> rects = AlignChildren(*box, placed.width, placed.height, border);
  const auto& children = box->Children();
  for (TControl* child : ChildrenInTabOrder(*box)) {
    // rects follows the order of Children(), while the loop runs in tab order, so the child's own
    // index has to be looked up. If the second child added comes first in tab order, it is built
    // first but still gets rects[1].
    size_t i = 0;
    while (children[i].get() != child) ++i;
    Build(*child, w, rects[i]);
  }
}

void HeadlessDialog::Mirror(Widget& w) {
  const TControl& c = *w.control;
  WidgetState& s = w.state;
  s.visible = c.Visible();
  s.color = PaintsColor(c.Kind()) ? c.Color() : 0;
  if (c.Kind() == ControlKind::Form) {
    // The logic moved the window (not SyncPosition copying it back).
    if (!syncing_position_) {
      s.left = c.Left();
      s.top = c.Top();
    }
  } else if (c.Align() == TAlign::None) {
    // Undocked controls only. A docked one keeps the rectangle AlignChildren gave it in Build,
    // since its own bounds do not decide where it is shown.
    s.left = c.Left();
    s.top = c.Top();
    s.width = c.Width();
    s.height = c.Height();
  }
  switch (c.Kind()) {
    case ControlKind::Form: s.text = static_cast<const TForm&>(c).Caption(); break;
    case ControlKind::Label: s.text = static_cast<const TLabel&>(c).Caption(); break;
    case ControlKind::Button: s.text = static_cast<const TButton&>(c).Caption(); break;
    case ControlKind::CheckBox: {
      const auto& box = static_cast<const TCheckBox&>(c);
      s.text = box.Caption();
      s.checked = box.Checked();
      break;
    }
    case ControlKind::Edit: s.text = static_cast<const TEdit&>(c).Text(); break;
    case ControlKind::ComboBox: {
      const auto& list = static_cast<const TComboBox&>(c);
      s.items = list.Items();
      s.index = list.ItemIndex();
      s.text = list.Text();
      break;
    }
    case ControlKind::Memo: s.text = JoinLines(static_cast<const TMemo&>(c).Lines()); break;
    case ControlKind::TabControl: {
      const auto& tabs = static_cast<const TTabControl&>(c);
      s.items = tabs.Tabs();
      s.index = tabs.TabIndex();
      break;
    }
    case ControlKind::PaintBox: {
      const TPicture& picture = static_cast<const TPaintBox&>(c).Picture();
      s.text = picture.Caption;
      s.shapes = picture.Shapes;
      break;
    }
    case ControlKind::Panel:
    case ControlKind::Frame:
      break;
  }
}

HeadlessDialog::Widget* HeadlessDialog::Find(const TControl& control) const {
  const auto it = by_control_.find(&control);
  return it == by_control_.end() ? nullptr : it->second;
}

bool HeadlessDialog::Usable(const Widget* w) const {
  // Accepts null so that callers can pass the result of Find directly.
  if (!w) return false;
  // A control counts as hidden when any ancestor is: a visible button in a hidden panel is not
  // usable, though its own state still says visible.
  for (const Widget* p = w; p; p = p->parent) {
    if (!p->state.visible) return false;
  }
  return true;
}

bool HeadlessDialog::IsStop(const Widget* w) const {
  // Usable comes first, as it also rules out the null that the other two tests would dereference.
  return Usable(w) && TakesFocus(w->control->Kind()) && w->control->TabStop();
}

WidgetState HeadlessDialog::Read(const TControl& control) {
  const Widget* w = Find(control);
  if (!w) return {};
  WidgetState s = w->state;
  // Focus lives in focus_ alone and is filled into the copy here, so moving it never has to update
  // two records.
  s.focused = focus_ == &control;
  return s;
}

TControl* HeadlessDialog::Focused() const { return focus_; }

std::vector<TControl*> HeadlessDialog::FocusOrder() const {
  std::vector<TControl*> out;
  // Needs no sorting, since Build stored the records in focus order. Visibility and TabStop are
  // tested anew on each call, so the result follows changes of the logic.
  for (const auto& w : widgets_) {
    if (IsStop(w.get())) out.push_back(w->control);
  }
  return out;
}

// ------------------------------------------------------------- actions --

bool HeadlessDialog::Act(const UserAction& a) {
  using K = UserAction::Kind;
  // Only these three kinds work without a target; the others dereference it below.
  if (a.kind != K::Key && a.kind != K::CloseBox && a.kind != K::MoveWindow && !a.target) {
    return false;
  }
  switch (a.kind) {
    case K::Focus: return Focus(*a.target);
    case K::Type: return Type(*a.target, a.text);
    case K::Toggle: return Toggle(*a.target);
    case K::PickItem: return PickItem(*a.target, a.index);
    case K::PickTab: return PickTab(*a.target, a.index);
    case K::Press: return Press(*a.target);
    case K::Key: Key(a.key, a.letter); return true;  // a key can always be pressed
    case K::CloseBox: CloseBox(); return true;
    case K::MoveWindow: MoveWindow(a.x, a.y); return true;
  }
  return false;
}

bool HeadlessDialog::Focus(TControl& control) {
  // Refuses a control whose TabStop is false. Type, Toggle, PickTab and Press ignore that refusal:
  // they still act, and the focus stays where it was.
  if (!IsStop(Find(control))) return false;
  focus_ = &control;
  return true;
}

bool HeadlessDialog::Type(TControl& field, std::u16string text) {
  Widget* w = Find(field);
  if (!Usable(w)) return false;
  if (field.Kind() == ControlKind::Edit) {
    Focus(field);
    // The record takes the text first, as a widget shows what was typed before the logic hears of
    // it. If SetText then changes the control, Mirror overwrites this with what the control holds.
    // The copy must also come before the move.
    w->state.text = text;
    static_cast<TEdit&>(field).SetText(std::move(text));
    return true;
  }
  if (field.Kind() == ControlKind::ComboBox &&
      static_cast<TComboBox&>(field).Style() == TComboStyle::DropDown) {
    Focus(field);
    w->state.text = text;
    static_cast<TComboBox&>(field).SetText(std::move(text));
    return true;
  }
  return false;
}

bool HeadlessDialog::Toggle(TControl& box) {
  Widget* w = Find(box);
  if (!Usable(w) || box.Kind() != ControlKind::CheckBox) return false;
  Focus(box);  // a click focuses what takes the focus
  w->state.checked = !w->state.checked;
  static_cast<TCheckBox&>(box).SetChecked(w->state.checked);
  return true;
}

bool HeadlessDialog::PickItem(TControl& list, int32_t index) {
  Widget* w = Find(list);
  if (!Usable(w) || list.Kind() != ControlKind::ComboBox) return false;
  // The sign is tested before the cast, which would turn -1 into a huge index.
  if (index < 0 || static_cast<size_t>(index) >= w->state.items.size()) return false;
  w->state.index = index;
  w->state.text = w->state.items[static_cast<size_t>(index)];
  static_cast<TComboBox&>(list).SetItemIndex(index);
  return true;
}

bool HeadlessDialog::PickTab(TControl& tabs, int32_t index) {
  Widget* w = Find(tabs);
  if (!Usable(w) || tabs.Kind() != ControlKind::TabControl) return false;
  if (index < 0 || static_cast<size_t>(index) >= w->state.items.size()) return false;
  Focus(tabs);
  // The widget shows whatever the control holds afterwards (Mirror).
  static_cast<TTabControl&>(tabs).SelectTab(index);
  // Also true when OnChanging refused the change: the click took place, and the old tab stays
  // selected.
  return true;
}

bool HeadlessDialog::Press(TControl& button) {
  if (!Usable(Find(button)) || button.Kind() != ControlKind::Button) return false;
  Focus(button);
  // Must come before Click, so that a handler reading the form's Left and Top finds where the user
  // left the window.
  SyncPosition();
  static_cast<TButton&>(button).Click();
  return true;
}

TControl* HeadlessDialog::FindByAccessKey(char16_t key) const {
  for (const auto& w : widgets_) {
    const std::u16string* caption = AccessCaption(*w->control);
    // TabStop plays no part here, so a button that Tab skips still answers its key. When two
    // captions share a letter, the first in focus order wins.
    if (caption && Usable(w.get()) && AccessKey(*caption) == key) return w->control;
  }
  return nullptr;
}

TControl* HeadlessDialog::FindButton(bool (*wanted)(const TButton&)) const {
  for (const auto& w : widgets_) {
    // The kind is tested before the cast below, which is valid for buttons only.
    if (w->control->Kind() != ControlKind::Button || !Usable(w.get())) continue;
    if (wanted(static_cast<const TButton&>(*w->control))) return w->control;
  }
  return nullptr;
}

bool HeadlessDialog::SwitchTab(int32_t delta) {
  for (const auto& w : widgets_) {
    if (w->control->Kind() != ControlKind::TabControl || !Usable(w.get())) continue;
    auto& tabs = static_cast<TTabControl&>(*w->control);
    const int32_t n = static_cast<int32_t>(tabs.Tabs().size());
    // A tab control without tabs is passed over for the next one; this also keeps n from being 0
    // in the remainder below.
    if (n == 0) continue;
    const int32_t cur = tabs.TabIndex();
    // Adding n keeps the left side from going negative: with 3 tabs, going back from tab 0 gives
    // (0 - 1 + 3) % 3 = 2, and forward from tab 2 gives (2 + 1 + 3) % 3 = 0. With none selected,
    // both directions pick the first.
    tabs.SelectTab(cur < 0 ? 0 : (cur + delta + n) % n);
    return true;
  }
  return false;
}

bool HeadlessDialog::Key(UserKey key, char16_t letter) {
  // A focus on something since hidden counts as none.
  TControl* focused = Usable(focus_ ? Find(*focus_) : nullptr) ? focus_ : nullptr;
  switch (key) {
    case UserKey::Enter: {
      // A focused button takes Enter ahead of the default button.
      if (focused && focused->Kind() == ControlKind::Button) return Press(*focused);
      if (focused && focused->Kind() == ControlKind::Memo) {
        const auto& memo = static_cast<const TMemo&>(*focused);
        // In a read-only memo, or one without WantReturns, Enter goes on to the default button.
        if (memo.WantReturns() && !memo.ReadOnly()) return true;  // a line break in the memo
      }
      TControl* button = FindButton(IsDefault);
      return button && Press(*button);
    }
    case UserKey::Escape: {
      if (TControl* button = FindButton(IsCancel)) return Press(*button);
      CloseBox();
      return true;
    }
    case UserKey::Alt: {
      char16_t wanted = letter;
      // FindByAccessKey compares with lower-case letters, so Alt+S and Alt+s must reach it as the
      // same key. Only A to Z are folded.
      if (wanted >= u'A' && wanted <= u'Z') wanted = static_cast<char16_t>(wanted - u'A' + u'a');
      TControl* target = wanted ? FindByAccessKey(wanted) : nullptr;
      if (!target) return false;
      // AccessCaption offers buttons and check boxes only, so a target that is no button can be
      // toggled.
      return target->Kind() == ControlKind::Button ? Press(*target) : Toggle(*target);
    }
    case UserKey::Tab:
    case UserKey::ShiftTab: {
      const std::vector<TControl*> order = FocusOrder();
      if (order.empty()) return false;
      const auto at = std::find(order.begin(), order.end(), focused);
      const int32_t n = static_cast<int32_t>(order.size());
      // -1 means that the focus is on no current stop. Tab then goes to the first stop, as (-1 +
      // 1) % n is 0, and Shift+Tab to the last.
      int32_t i = at == order.end() ? -1 : static_cast<int32_t>(at - order.begin());
      if (key == UserKey::Tab) {
        i = (i + 1) % n;
      } else {
        i = i < 0 ? n - 1 : (i - 1 + n) % n;
      }
      focus_ = order[static_cast<size_t>(i)];
      return true;
    }
    case UserKey::CtrlTab:
    case UserKey::CtrlPageDown:
      return SwitchTab(1);
    case UserKey::CtrlShiftTab:
    case UserKey::CtrlPageUp:
      return SwitchTab(-1);
  }
  return false;
}

void HeadlessDialog::CloseBox() {
  // Before Close, so that OnClose sees the final position.
  SyncPosition();
  form_.Close();
}

void HeadlessDialog::MoveWindow(int32_t x, int32_t y) {
  Widget* w = Find(form_);
  // Changes the record only; the form learns of the move at the next Press or CloseBox. The lookup
  // cannot fail, as Build registers the form first.
  w->state.left = x;
  w->state.top = y;
}

void HeadlessDialog::SyncPosition() {
  const WidgetState& window = Find(form_)->state;
  // SetLeft runs Mirror before SetTop is reached, and window refers to the very record Mirror
  // writes. Without the flag, a move from (10, 20) to (300, 200) would set Left to 300, have
  // Mirror put the old top 20 back into the record, and then SetTop(20) would lose the vertical
  // move.
  syncing_position_ = true;
  form_.SetLeft(window.left);
  form_.SetTop(window.top);
  syncing_position_ = false;
}

}  // namespace ui::headless
