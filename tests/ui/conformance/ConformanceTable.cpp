// The conformance table (see ConformanceTable.h). Every row starts from a
// fresh copy of a small dialog, shown by the binding under test, runs its
// steps (setters of the logic, user actions through the probe) and then
// compares what the widget shows, what the control holds and which events
// fired.
//
// Long because it is the table itself: one row per control kind and action,
// which every binding runs; splitting it would split the contract.
#include "ConformanceTable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ui/DialogLayout.h"

namespace conformance {
namespace {

using namespace ui;

// ---- the dialog every row starts from ---------------------------------------

enum class Part {
  // PartName indexes its table by these values, so both must keep the same order. A new part also
  // needs a case in Fixture::Get and a place in the lists of BindingBuild and BindingLifetime.
  Form, ButtonPanel, TopPanel, Ok, Cancel, Apply, Tabs, Heading, Comment, Row, Use, Dist,
  Colour, Width, Paper, Help, Picture
};

// Six items, 0 to 5, so a pick of 6 is the first one beyond the list. "A&B" and "@menu" hold
// characters that a toolkit may treat as markup or access keys; the rows expect them back
// unchanged.
const std::vector<std::u16string> kColours{u"現在線色", u"線色1", u"SXF/黒色", u"A&B", u"@menu", u"SXF-17"};
// "50" stands at 2 and again at 4. Setting the text "50" must select index 2, while selecting
// index 4 must stay at 4 although the text is the same.
const std::vector<std::u16string> kWidths{u"-1", u"0", u"50", u"300", u"50"};

// A form like the settings dialog, with one control of every kind: a tab
// control holding a text field, a label, a check box with a caption and an
// access key, and a white frame (check box, text field, a selection-only
// list and an editable list that sticks out of the frame on the right); a read-only
// memo beside it; OK, Cancel and a third button in a panel at the bottom.
// Events are written to log.
struct Fixture {
  // The pointers below refer to controls added under this form, and the event handlers capture
  // this. A Fixture must therefore stay where it was built: a copy's handlers would go on writing
  // to the first one's log.
  TForm form{u"Probe"};
  TPanel* buttons;
  TPanel* top;
  TButton* ok;
  TButton* cancel;
  TButton* apply;
  TTabControl* tabs;
  TLabel* heading;
  TEdit* comment;
  TFrame* row;
  TCheckBox* use;
  TEdit* dist;
  TComboBox* colour;
  TComboBox* width;
  TCheckBox* paper;
  TMemo* help;
  TPaintBox* picture;
  // Entries in the order the events fired. A row compares the whole list, so one event too many
  // fails it just as a missing one does.
  std::vector<std::string> log;
  // Read by OnChanging at the moment of the change, so a row can switch it on in a step before the
  // tab is picked.
  bool refuse_tab_change = false;

  Fixture() {
    // The rows expect the starting position 100,80 in their close and click entries (at_start in
    // Rows), so the two must change together.
    form.SetBounds(100, 80, 420, 300);
    form.SetCaption(u"Probe\uFF0D確認");
    form.SetColor(clMoneyGreen);
    form.SetResizable(false);
    form.SetMaximizeBox(false);
    form.SetFont(u"Tahoma", 13);

    buttons = &form.Add<TPanel>(u"ButtonPanel");
    buttons->SetAlign(TAlign::Bottom);
    // 260 + 40 = 300, the form's height, so these bounds already agree with docking at the bottom.
    // BindingBuild compares the widget with them.
    buttons->SetBounds(0, 260, 420, 40);
    buttons->SetColor(clMoneyGreen);
    buttons->SetTabOrder(1);
    ok = &buttons->Add<TButton>(u"Ok");
    ok->SetBounds(4, 4, 85, 32);
    ok->SetCaption(u"\uFF2F\uFF2B (&Y)");
    // Makes Ok the button that Enter in a field clicks. One row turns this off and then expects
    // Enter to click nothing.
    ok->SetDefault(true);
    cancel = &buttons->Add<TButton>(u"Cancel");
    cancel->SetBounds(100, 4, 120, 32);
    cancel->SetCaption(u"キャンセル (&N)");
    // Escape clicks this button. With the flag cleared, Escape closes the form instead, which a
    // row checks through the close entry in the log.
    cancel->SetCancel(true);
    cancel->SetTabOrder(1);
    apply = &buttons->Add<TButton>(u"Apply");
    apply->SetBounds(230, 4, 90, 32);
    apply->SetCaption(u"適用 (&A)");
    apply->SetTabOrder(2);
    picture = &buttons->Add<TPaintBox>(u"Picture");
    picture->SetBounds(330, 4, 80, 32);
    picture->SetTabOrder(3);

    top = &form.Add<TPanel>(u"TopPanel");
    top->SetAlign(TAlign::Client);
    top->SetBounds(0, 0, 420, 260);
    top->SetColor(clMoneyGreen);
    tabs = &top->Add<TTabControl>(u"Tabs");
    tabs->SetBounds(8, 8, 300, 240);
    tabs->SetTabs({u"\u2460", u"\u2461", u"\u2462"});
    tabs->SetTabWidth(26);
    tabs->SetTabIndex(0);
    // Logs before it decides, and TabIndex is still the old tab here. A refused pick of tab 1
    // therefore leaves "changing from 0" and no "change to" entry.
    tabs->OnChanging = [this](bool& allow) {
      log.push_back("changing from " + std::to_string(tabs->TabIndex()));
      if (refuse_tab_change) allow = false;
    };
    // TabIndex must already be the new tab when this fires: picking tab 2 has to log "change to
    // 2", not the tab that was left.
    tabs->OnChange = [this] { log.push_back("change to " + std::to_string(tabs->TabIndex())); };
    help = &top->Add<TMemo>(u"Help");
    help->SetBounds(316, 8, 96, 240);
    help->SetLines({u"\u25C6項目", u"\u3000線"});
    help->SetReadOnly(true);
    // Because of this the probe's Focus on the memo must be turned down; the row
    // AMemoThatIsNoTabStopTakesNoFocus expects Act to return false.
    help->SetTabStop(false);
    help->SetWordWrap(false);
    help->SetWantReturns(false);
    help->SetColor(RGBColor(187, 235, 244));
    help->SetTabOrder(1);

    heading = &tabs->Add<TLabel>(u"Heading");
    heading->SetBounds(4, 28, 56, 16);
    heading->SetCaption(u"コメント");
    comment = &tabs->Add<TEdit>(u"Comment");
    comment->SetBounds(64, 24, 200, 24);
    paper = &tabs->Add<TCheckBox>(u"Paper");
    paper->SetBounds(8, 100, 150, 20);
    paper->SetCaption(u"図寸時ON (&P)");
    // Added before the frame but placed after it in the tab order (2 against 1). The focus rows
    // rely on it: Tab goes from Comment into the frame, and from Width, the frame's last field, on
    // to Paper.
    paper->SetTabOrder(2);
    row = &tabs->Add<TFrame>(u"Row");
    row->SetBounds(6, 56, 250, 24);
    row->SetColor(clWhite);
    row->SetTabOrder(1);
    use = &row->Add<TCheckBox>(u"Use");
    // Has no caption and so no access key; the rows for Alt with a letter use Paper instead.
    use->SetBounds(0, 4, 17, 17);
    dist = &row->Add<TEdit>(u"Dist");
    dist->SetBounds(16, 0, 49, 24);
    dist->SetText(u"0.0");
    dist->SetTabOrder(1);
    colour = &row->Add<TComboBox>(u"Colour");
    colour->SetBounds(68, 0, 90, 24);
    // Selection only: typing into this list must be turned down, while Width below accepts any
    // text. The two styles also differ in whether the colour is painted (ColourIsPainted).
    colour->SetStyle(TComboStyle::DropDownList);
    colour->SetItems(kColours);
    colour->SetItemIndex(0);
    colour->SetTabOrder(2);
    width = &row->Add<TComboBox>(u"Width");
    width->SetBounds(160, 0, 100, 24);  // 10 px beyond the frame
    width->SetStyle(TComboStyle::DropDown);
    width->SetItems(kWidths);
    width->SetText(u"-1");
    width->SetTabOrder(3);

    // Writes the form's position as the logic knows it at the moment of the click. After a move to
    // 200,150 the entry must read "click Ok at 200,150", which holds only if the binding copied
    // the window's position first.
    ok->OnClick = [this] { log.push_back("click Ok at " + Position()); };
    cancel->OnClick = [this] { log.push_back("click Cancel"); };
    apply->OnClick = [this] { log.push_back("click Apply"); };
    form.OnClose = [this] { log.push_back("close at " + Position()); };
  }

  // Logs the changes of the values from here on (WatchChanges): one entry
  // however many steps the toolkit takes to get there (typing character by
  // character).
  void LogChanges() {
    // Attached on request and not in the constructor, so the values set while building leave no
    // entries. Rows without WatchChanges may change a value and still expect an empty log, as
    // TypeJapaneseIntoAField does.
    use->OnChange = [this] { Changed("Use"); };
    dist->OnChange = [this] { Changed("Dist"); };
    colour->OnChange = [this] { Changed("Colour"); };
    width->OnChange = [this] { Changed("Width"); };
    paper->OnChange = [this] { Changed("Paper"); };
  }

  // Folds only neighbouring equal entries: typing "12.5" in four steps leaves one "change Dist",
  // but an entry of another control in between would start a new one.
  void Changed(const std::string& what) {
    const std::string entry = "change " + what;
    // The test for an empty log has to come first, since back() on an empty vector is undefined.
    if (log.empty() || log.back() != entry) log.push_back(entry);
  }

  // Reads the control and not the window, so the log shows what the logic believes at that moment.
  std::string Position() const {
    return std::to_string(form.Left()) + "," + std::to_string(form.Top());
  }

  // Lets a row name its control before any fixture exists; the name is turned into a control of
  // this fixture while the row runs.
  TControl& Get(Part p) {
    switch (p) {
      case Part::Form: return form;
      case Part::ButtonPanel: return *buttons;
      case Part::TopPanel: return *top;
      case Part::Ok: return *ok;
      case Part::Cancel: return *cancel;
      case Part::Apply: return *apply;
      case Part::Tabs: return *tabs;
      case Part::Heading: return *heading;
      case Part::Comment: return *comment;
      case Part::Row: return *row;
      case Part::Use: return *use;
      case Part::Dist: return *dist;
      case Part::Colour: return *colour;
      case Part::Width: return *width;
      case Part::Paper: return *paper;
      case Part::Help: return *help;
      case Part::Picture: return *picture;
    }
    // Each enumerator returns inside the switch; this gives the function a result for a value
    // outside the enumeration.
    return form;
  }
};

// Whether the contract asks a binding to paint the control's Color.
bool ColourIsPainted(const TControl& c) {
  // Used by BindingBuild to decide whether colour is compared at all. Of the two lists, Colour
  // (DropDownList) gives false and Width (DropDown) gives true. A kind not named here counts as
  // painted, so a new kind is compared unless it is added above.
  switch (c.Kind()) {
    case ControlKind::Label:
    case ControlKind::CheckBox:
      return false;
    case ControlKind::ComboBox:
      return static_cast<const TComboBox&>(c).Style() == TComboStyle::DropDown;
    default:
      return true;
  }
}

// What the control holds, in the terms a widget is read in.
WidgetState ModelState(const TControl& c) {
  // Fills the same structure that the probe reads from a widget, so ExpectState can check either
  // side. The focus is left at its default, because it is not taken from the control; Same drops
  // it from the model's expectation for that reason.
  WidgetState s;
  s.exists = true;
  s.visible = c.Visible();
  s.left = c.Left();
  s.top = c.Top();
  s.width = c.Width();
  s.height = c.Height();
  s.color = c.Color();
  // Each cast relies on Kind() naming the control's real type; a kind that did not match its class
  // would make the cast undefined.
  switch (c.Kind()) {
    case ControlKind::Form: s.text = static_cast<const TForm&>(c).Caption(); break;
    case ControlKind::Label: s.text = static_cast<const TLabel&>(c).Caption(); break;
    case ControlKind::Button: s.text = static_cast<const TButton&>(c).Caption(); break;
    case ControlKind::CheckBox:
      s.text = static_cast<const TCheckBox&>(c).Caption();
      s.checked = static_cast<const TCheckBox&>(c).Checked();
      break;
    case ControlKind::Edit: s.text = static_cast<const TEdit&>(c).Text(); break;
    case ControlKind::ComboBox: {
      // Text and index are both taken, since neither gives the other: "300.5" is no item and goes
      // with index -1, and "50" may be index 2 or 4.
      const auto& list = static_cast<const TComboBox&>(c);
      s.text = list.Text();
      s.items = list.Items();
      s.index = list.ItemIndex();
      break;
    }
    case ControlKind::Memo: {
      const auto& lines = static_cast<const TMemo&>(c).Lines();
      // The line break goes between lines only: two lines "a" and "b" give "a\nb" with none at the
      // end, and a memo without lines gives an empty text. The probe has to read the widget in the
      // same form.
      for (size_t i = 0; i < lines.size(); ++i) s.text += (i ? u"\n" : u"") + lines[i];
      break;
    }
    case ControlKind::TabControl:
      s.items = static_cast<const TTabControl&>(c).Tabs();
      s.index = static_cast<const TTabControl&>(c).TabIndex();
      break;
    case ControlKind::PaintBox:
      // The picture's caption is compared as text and its shapes as a list; the caption's colour
      // is not part of the state.
      s.text = static_cast<const TPaintBox&>(c).Picture().Caption;
      s.shapes = static_cast<const TPaintBox&>(c).Picture().Shapes;
      break;
    // These have nothing beyond the common fields. They are listed by name and there is no
    // default, so a compiler that checks switches over enumerations can point out a new kind.
    case ControlKind::Panel:
    case ControlKind::Frame:
      break;
  }
  return s;
}

// ---- rows ----------------------------------------------------------------------

// Part of a state to compare; what is left empty is not compared.
struct Expect {
  // An absent value and an empty one differ: without .text the text is ignored, while .text = u""
  // demands an empty one. Designated initialisers must follow the order of these members, so a new
  // member's place decides where rows may name it.
  std::optional<std::u16string> text{};
  std::optional<bool> checked{};
  std::optional<int32_t> index{};
  std::optional<std::vector<std::u16string>> items{};
  std::optional<std::pair<int32_t, int32_t>> at{};    // left, top
  std::optional<std::pair<int32_t, int32_t>> size{};  // width, height
  std::optional<TColor> color{};
  std::optional<bool> visible{};
  std::optional<bool> focused{};  // widget only
  std::optional<std::vector<TPaintShape>> shapes{};
};

struct Step {
  // Exactly one of set and act is filled. The runner looks at set first, so a step with both would
  // never reach its act.
  std::function<void(Fixture&)> set;         // a setter of the logic, or
  // A function and not a finished action, because the controls it refers to exist only once the
  // row's own Fixture has been built.
  std::function<UserAction(Fixture&)> act;   // a user action through the probe
  // Read for user actions only. False means that the probe must turn the action down, not merely
  // that nothing changes.
  bool applies = true;                       // what Act must return
};

struct Row {
  // Becomes part of the test's name, so it must be unique in the table and made of letters and
  // digits, as GoogleTest requires. Only the pointer is kept, which is why rows pass string
  // literals.
  const char* name;
  std::vector<Step> steps;
  Part target;
  // Kept apart from the model because the two may differ for a while: after a window move alone,
  // the widget is at the new place, and the row does not ask the same of the control.
  Expect widget;  // what the widget shows afterwards
  Expect model;   // what the control holds afterwards
  // The full log in order. Left empty it demands that nothing was logged, not that the log is
  // ignored.
  std::vector<std::string> log;
};

// Test names and failure messages show the row's name, not its bytes.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

// The empty second function marks this as a step of the logic; its applies value is never looked
// at.
Step Set(std::function<void(Fixture&)> f) { return Step{std::move(f), {}, true}; }
// Leaves set empty, which sends the runner to the probe. The helpers below build on this and
// expect the action to apply unless told otherwise.
Step Do(std::function<UserAction(Fixture&)> f, bool applies = true) {
  return Step{{}, std::move(f), applies};
}
Step Focus(Part p) { return Do([p](Fixture& f) { return UserAction::Focus(f.Get(p)); }); }
// The text is captured by value, because the step is stored in the table and runs long after this
// call has returned.
Step Type(Part p, std::u16string text, bool applies = true) {
  return Do([p, text](Fixture& f) { return UserAction::Type(f.Get(p), text); }, applies);
}
Step Toggle(Part p, bool applies = true) {
  return Do([p](Fixture& f) { return UserAction::Toggle(f.Get(p)); }, applies);
}
Step Pick(Part p, int32_t i, bool applies = true) {
  return Do([p, i](Fixture& f) { return UserAction::PickItem(f.Get(p), i); }, applies);
}
// Needs no Part, since the form has a single tab control.
Step PickTab(int32_t i, bool applies = true) {
  return Do([i](Fixture& f) { return UserAction::PickTab(*f.tabs, i); }, applies);
}
// Placed first in a row, so that the steps after it are logged; changes made before it leave no
// entry.
Step WatchChanges() { return Set([](Fixture& f) { f.LogChanges(); }); }
Step Press(Part p) { return Do([p](Fixture& f) { return UserAction::Press(f.Get(p)); }); }
// Names no control: the key goes to the window, and what it does depends on the focus. Rows
// therefore put a Focus step in front. The letter is given with Alt only and stays 0 for the other
// keys.
Step Key(UserKey k, char16_t letter = 0) {
  return Do([k, letter](Fixture&) { return UserAction::Key(k, letter); });
}
Step CloseBox() { return Do([](Fixture&) { return UserAction::CloseBox(); }); }
// Moves the window as the user would, past the logic. The rows then check that the control has the
// new position by the time a click or close event is handled.
Step Move(int32_t x, int32_t y) {
  return Do([x, y](Fixture&) { return UserAction::MoveWindow(x, y); });
}

// The same expectation for the widget and the control.
Row Same(const char* name, std::vector<Step> steps, Part target, Expect both,
         std::vector<std::string> log = {}) {
  // The focus is a matter of the widget alone. ModelState never fills it in, so keeping the
  // expectation here would fail each row that wants .focused = true on the control's side.
  Expect model = both;
  model.focused.reset();
  return Row{name, std::move(steps), target, both, model, std::move(log)};
}

// The same captions that Fixture gives its tab control; rows that expect the tabs unchanged fail
// if only one of the two is edited.
const std::vector<std::u16string> kThreeTabs{u"\u2460", u"\u2461", u"\u2462"};

// A picture of every kind of shape: a filled triangle, a thick dashed
// polyline and a thin solid one.
TPicture SamplePicture() {
  // Rows call this once to set the picture and again for the expected shapes, so it must return
  // equal values on each call. The last line runs from x = 0 to x = 80, the full width of the
  // picture box.
  TPicture p;
  p.Shapes.push_back({true, {{2, 2}, {30, 2}, {16, 20}}, RGBColor(0, 192, 0), 1.0, {}});
  p.Shapes.push_back({false, {{2, 28}, {40, 10}, {78, 28}}, RGBColor(255, 0, 0), 2.5, {15, 7.5}});
  p.Shapes.push_back({false, {{0, 16}, {80, 16}}, RGBColor(160, 160, 160), 1.0, {}});
  p.Caption = u"縮尺 1/50 & @x";
  p.CaptionColor = RGBColor(64, 64, 64);
  return p;
}

// Builds the whole table before any fixture exists, so steps hold functions and Part names, never
// controls. Rows do not depend on each other, as each runs on its own Fixture. The groups follow
// the direction of the data: setters that must reach the widget, user actions that must reach the
// control and its events, and actions the probe must turn down without changing anything. Use Same
// when both sides must agree, and a plain Row when they may differ, as in
// MovedWindowShowsWhereTheUserPutIt.
std::vector<Row> Rows() {
  using P = Part;
  using K = UserKey;
  // The form's position from the Fixture constructor, in the format that Position() writes.
  const std::string at_start = "100,80";
  return {
      // ---- logic -> widget ---------------------------------------------------
      Same("FormCaption", {Set([](Fixture& f) { f.form.SetCaption(u"題名 & @ \u2473"); })}, P::Form,
           {.text = u"題名 & @ \u2473"}),
      Same("FormMovedByTheLogic", {Set([](Fixture& f) { f.form.SetLeft(150); f.form.SetTop(120); })},
           P::Form, {.at = std::pair{150, 120}}),
      Same("PanelColour", {Set([](Fixture& f) { f.top->SetColor(RGBColor(1, 2, 3)); })}, P::TopPanel,
           {.color = RGBColor(1, 2, 3)}),
      Same("FrameColour", {Set([](Fixture& f) { f.row->SetColor(RGBColor(250, 240, 230)); })},
           P::Row, {.color = RGBColor(250, 240, 230)}),
      Same("TabPageColour", {Set([](Fixture& f) { f.tabs->SetColor(RGBColor(10, 20, 30)); })},
           P::Tabs, {.color = RGBColor(10, 20, 30)}),
      Same("ButtonColour", {Set([](Fixture& f) { f.apply->SetColor(RGBColor(200, 0, 0)); })},
           P::Apply, {.color = RGBColor(200, 0, 0)}),
      Same("ButtonCaptionCarriesItsNewAccessKey",
           {Set([](Fixture& f) { f.apply->SetCaption(u"再適用 (&R)"); }), Focus(P::Dist),
            Key(K::Alt, u'r')},
           P::Apply, {.text = u"再適用 (&R)"}, {"click Apply"}),
      Same("LabelCaption", {Set([](Fixture& f) { f.heading->SetCaption(u"間隔\u3000\u3000丸めＲ"); })},
           P::Heading, {.text = u"間隔\u3000\u3000丸めＲ"}),
      Same("LabelHidden", {Set([](Fixture& f) { f.heading->SetVisible(false); })}, P::Heading,
           {.visible = false}),
      Same("LabelHiddenAndShownAgain",
           {Set([](Fixture& f) { f.heading->SetVisible(false); }),
            Set([](Fixture& f) { f.heading->SetVisible(true); })},
           P::Heading, {.visible = true}),
      Same("EditText", {Set([](Fixture& f) { f.comment->SetText(u"外周 3mm CAD & @x"); })}, P::Comment,
           {.text = u"外周 3mm CAD & @x"}),
      Same("EditMovedAndResized", {Set([](Fixture& f) { f.dist->SetBounds(20, 2, 40, 20); })}, P::Dist,
           {.at = std::pair{20, 2}, .size = std::pair{40, 20}}),
      Same("EditColour", {Set([](Fixture& f) { f.dist->SetColor(RGBColor(255, 255, 0)); })}, P::Dist,
           {.color = RGBColor(255, 255, 0)}),
      Same("CheckBoxTicked", {Set([](Fixture& f) { f.use->SetChecked(true); })}, P::Use,
           {.checked = true}),
      Same("CheckBoxCaption", {Set([](Fixture& f) { f.paper->SetCaption(u"図寸"); })}, P::Paper,
           {.text = u"図寸"}),
      Same("ListItemsReplaced",
           {Set([](Fixture& f) { f.colour->SetItems({u"x&&y", u"@b", u"線色"}); })}, P::Colour,
           {.text = u"", .index = -1, .items = std::vector<std::u16string>{u"x&&y", u"@b", u"線色"}}),
      Same("ListItemSelected", {Set([](Fixture& f) { f.colour->SetItemIndex(3); })}, P::Colour,
           {.text = u"A&B", .index = 3, .items = kColours}),
      Same("ListSelectionOutsideTheItems",
           {Set([](Fixture& f) { f.colour->SetItemIndex(1); }),
            Set([](Fixture& f) { f.colour->SetItemIndex(99); })},
           P::Colour, {.text = u"", .index = -1}),
      Same("EditableListTextThatIsNoItem", {Set([](Fixture& f) { f.width->SetText(u"300.5"); })},
           P::Width, {.text = u"300.5", .index = -1, .items = kWidths}),
      Same("EditableListTextThatIsAnItem", {Set([](Fixture& f) { f.width->SetText(u"50"); })},
           P::Width, {.text = u"50", .index = 2}),
      Same("EditableListLaterOfTwoEqualItems", {Set([](Fixture& f) { f.width->SetItemIndex(4); })},
           P::Width, {.text = u"50", .index = 4}),
      Same("EditableListColour", {Set([](Fixture& f) { f.width->SetColor(RGBColor(0, 128, 255)); })},
           P::Width, {.color = RGBColor(0, 128, 255)}),
      Same("TabsReplaced", {Set([](Fixture& f) { f.tabs->SetTabs({u"一", u"二"}); })}, P::Tabs,
           {.index = 0, .items = std::vector<std::u16string>{u"一", u"二"}}),
      Same("TabSelectedByTheLogicFiresNoEvent", {Set([](Fixture& f) { f.tabs->SetTabIndex(2); })},
           P::Tabs, {.index = 2, .items = kThreeTabs}),
      Same("MemoLines", {Set([](Fixture& f) { f.help->SetLines({u"\u25C6a", u"\u3000b", u"c & @d"}); })},
           P::Help, {.text = u"\u25C6a\n\u3000b\nc & @d"}),
      Same("PaintBoxPicture", {Set([](Fixture& f) { f.picture->SetPicture(SamplePicture()); })},
           P::Picture, {.text = u"縮尺 1/50 & @x", .shapes = SamplePicture().Shapes}),
      Same("PaintBoxPictureReplaced",
           {Set([](Fixture& f) { f.picture->SetPicture(SamplePicture()); }),
            Set([](Fixture& f) { f.picture->SetPicture(TPicture{}); })},
           P::Picture, {.text = u"", .shapes = std::vector<TPaintShape>{}}),
      Same("PaintBoxColour", {Set([](Fixture& f) { f.picture->SetColor(RGBColor(250, 250, 240)); })},
           P::Picture, {.color = RGBColor(250, 250, 240)}),
      Same("ValueSetByTheLogicFiresItsChange", {WatchChanges(), Set([](Fixture& f) { f.dist->SetText(u"3"); })},
           P::Dist, {.text = u"3"}, {"change Dist"}),
      Same("TheSameValueAgainFiresNoChange", {WatchChanges(), Set([](Fixture& f) { f.dist->SetText(u"0.0"); })},
           P::Dist, {.text = u"0.0"}),
      Same("MemoColour", {Set([](Fixture& f) { f.help->SetColor(RGBColor(9, 9, 9)); })}, P::Help,
           {.color = RGBColor(9, 9, 9)}),

      // ---- widget -> logic ---------------------------------------------------
      Same("TypeIntoAField", {WatchChanges(), Type(P::Dist, u"12.5")}, P::Dist, {.text = u"12.5", .focused = true},
           {"change Dist"}),
      Same("TypeJapaneseIntoAField", {Type(P::Comment, u"外周\u3000①")}, P::Comment,
           {.text = u"外周\u3000①"}),
      Same("TypeIntoAnEditableList", {WatchChanges(), Type(P::Width, u"300.5")}, P::Width,
           {.text = u"300.5", .index = -1, .focused = true}, {"change Width"}),
      Same("TypeAnItemIntoAnEditableList", {Type(P::Width, u"0")}, P::Width,
           {.text = u"0", .index = 1}),
      Same("TickACheckBox", {WatchChanges(), Toggle(P::Use)}, P::Use, {.checked = true}, {"change Use"}),
      Same("TickACheckBoxTwice", {Toggle(P::Use), Toggle(P::Use)}, P::Use, {.checked = false}),
      Same("PickFromAList", {WatchChanges(), Pick(P::Colour, 2)}, P::Colour, {.text = u"SXF/黒色", .index = 2},
           {"change Colour"}),
      Same("PickAnItemWithMarkupCharacters", {Pick(P::Colour, 3), Pick(P::Colour, 4)}, P::Colour,
           {.text = u"@menu", .index = 4, .items = kColours}),
      Same("PickFromAnEditableListAfterTyping", {Type(P::Width, u"7"), Pick(P::Width, 2)}, P::Width,
           {.text = u"50", .index = 2}),
      Same("PickATab", {PickTab(2)}, P::Tabs, {.index = 2, .focused = true},
           {"changing from 0", "change to 2"}),
      Same("PickTheSelectedTab", {PickTab(0)}, P::Tabs, {.index = 0}),
      Same("RefusedTabChangeKeepsTheOldTab",
           {Set([](Fixture& f) { f.refuse_tab_change = true; }), PickTab(1)}, P::Tabs, {.index = 0},
           {"changing from 0"}),
      Same("PressAButton", {Press(P::Apply)}, P::Apply, {.focused = true}, {"click Apply"}),
      Same("EnterInAFieldClicksTheDefaultButton", {Focus(P::Comment), Key(K::Enter)}, P::Ok, {},
           {"click Ok at " + at_start}),
      Same("EnterOnAFocusedButtonClicksIt", {Focus(P::Cancel), Key(K::Enter)}, P::Cancel,
           {.focused = true}, {"click Cancel"}),
      Same("EnterWithoutADefaultButtonClicksNothing",
           {Set([](Fixture& f) { f.ok->SetDefault(false); }), Focus(P::Dist), Key(K::Enter)}, P::Ok, {}),
      Same("EscapeClicksTheCancelButton", {Focus(P::Dist), Key(K::Escape)}, P::Cancel, {},
           {"click Cancel"}),
      Same("EscapeWithoutACancelButtonClosesTheForm",
           {Set([](Fixture& f) { f.cancel->SetCancel(false); }), Focus(P::Dist), Key(K::Escape)},
           P::Form, {}, {"close at " + at_start}),
      Same("AltLetterFromAFieldClicksItsButton", {Focus(P::Dist), Key(K::Alt, u'y')}, P::Ok, {},
           {"click Ok at " + at_start}),
      Same("AltLetterOfTheCancelButton", {Focus(P::Comment), Key(K::Alt, u'n')}, P::Cancel, {},
           {"click Cancel"}),
      Same("AltLetterOfNoButtonClicksNothing", {Focus(P::Comment), Key(K::Alt, u'q')}, P::Ok, {}),
      Same("AltLetterFromAFieldTogglesItsCheckBox", {WatchChanges(), Focus(P::Dist), Key(K::Alt, u'p')},
           P::Paper, {.checked = true, .focused = true}, {"change Paper"}),
      Same("AltLetterTwiceTogglesTheCheckBoxBack",
           {Focus(P::Comment), Key(K::Alt, u'p'), Key(K::Alt, u'p')}, P::Paper, {.checked = false}),
      Same("CheckBoxCaptionCarriesItsNewAccessKey",
           {Set([](Fixture& f) { f.paper->SetCaption(u"図寸 (&Z)"); }), Focus(P::Dist),
            Key(K::Alt, u'z')},
           P::Paper, {.text = u"図寸 (&Z)", .checked = true}),
      Same("CtrlTabFromAFieldSelectsTheNextTab", {Focus(P::Comment), Key(K::CtrlTab)}, P::Tabs,
           {.index = 1}, {"changing from 0", "change to 1"}),
      Same("CtrlShiftTabWrapsToTheLastTab", {Focus(P::Dist), Key(K::CtrlShiftTab)}, P::Tabs,
           {.index = 2}, {"changing from 0", "change to 2"}),
      Same("CtrlPageDownTwice", {Focus(P::Width), Key(K::CtrlPageDown), Key(K::CtrlPageDown)}, P::Tabs,
           {.index = 2}, {"changing from 0", "change to 1", "changing from 1", "change to 2"}),
      Same("CtrlPageUpWraps", {Focus(P::Use), Key(K::CtrlPageUp)}, P::Tabs, {.index = 2},
           {"changing from 0", "change to 2"}),
      Same("CtrlTabAfterARefusal", {Set([](Fixture& f) { f.refuse_tab_change = true; }),
                                    Focus(P::Comment), Key(K::CtrlTab)},
           P::Tabs, {.index = 0}, {"changing from 0"}),
      Same("TabMovesTheFocusIntoTheFrame", {Focus(P::Comment), Key(K::Tab)}, P::Use, {.focused = true}),
      Same("TabMovesOnWithinTheFrame", {Focus(P::Colour), Key(K::Tab)}, P::Width, {.focused = true}),
      Same("TabLeavesTheFrame", {Focus(P::Width), Key(K::Tab)}, P::Paper, {.focused = true}),
      Same("ShiftTabMovesBack", {Focus(P::Use), Key(K::ShiftTab)}, P::Comment, {.focused = true}),
      Same("AMemoThatIsNoTabStopTakesNoFocus",
           {Do([](Fixture& f) { return UserAction::Focus(*f.help); }, false)}, P::Help,
           {.focused = false}),
      Same("CloseBoxClosesTheForm", {CloseBox()}, P::Form, {}, {"close at " + at_start}),
      Same("MovedWindowIsCopiedBeforeAClick", {Move(200, 150), Press(P::Ok)}, P::Form,
           {.at = std::pair{200, 150}}, {"click Ok at 200,150"}),
      Same("MovedWindowIsCopiedBeforeTheCloseBox", {Move(220, 170), CloseBox()}, P::Form,
           {.at = std::pair{220, 170}}, {"close at 220,170"}),
      Row{"MovedWindowShowsWhereTheUserPutIt", {Move(210, 160)}, P::Form, {.at = std::pair{210, 160}},
          {}, {}},

      // ---- actions that do not apply -----------------------------------------
      Same("TypingIntoACheckBoxDoesNothing", {Type(P::Use, u"1", false)}, P::Use, {.checked = false}),
      Same("TypingIntoASelectionOnlyListDoesNothing", {Type(P::Colour, u"線色1", false)}, P::Colour,
           {.text = u"現在線色", .index = 0}),
      Same("TogglingAFieldDoesNothing", {Toggle(P::Dist, false)}, P::Dist, {.text = u"0.0"}),
      Same("PickingBeyondTheItemsDoesNothing", {Pick(P::Colour, 6, false), Pick(P::Colour, -1, false)},
           P::Colour, {.index = 0}),
      Same("PickingBeyondTheTabsDoesNothing", {PickTab(3, false)}, P::Tabs, {.index = 0}),
      Same("AHiddenFieldTakesNoInput",
           {Set([](Fixture& f) { f.dist->SetVisible(false); }), Type(P::Dist, u"5", false)}, P::Dist,
           {.text = u"0.0", .visible = false}),
      Same("AHiddenCheckBoxTakesNoAccessKey",
           {Set([](Fixture& f) { f.paper->SetVisible(false); }), Focus(P::Dist), Key(K::Alt, u'p')},
           P::Paper, {.checked = false, .visible = false}),
      Same("AControlInAHiddenFrameTakesNoInput",
           {Set([](Fixture& f) { f.row->SetVisible(false); }), Toggle(P::Use, false)}, P::Use,
           {.checked = false}),
  };
}

// ---- running a row -------------------------------------------------------------

std::string U8(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      // Needs 7 bytes: the backslash, the u, four hex digits and the terminating zero. A char16_t
      // never takes more than four digits, so 12 is enough.
      char buf[12];
      std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(c));
      out += buf;
    }
  }
  return out;
}

// Checks with EXPECT throughout, so one run reports each field that differs and not just the
// first.
void ExpectState(const WidgetState& got, const Expect& want, const char* what) {
  // Names the side in the failure message; the widget and the control go through the same lines,
  // which alone would not tell them apart.
  SCOPED_TRACE(what);
  // Checked even when nothing else is asked for, so a row with an empty expectation, such as the
  // Enter rows aimed at Ok, still requires the widget to be there.
  EXPECT_TRUE(got.exists);
  if (want.text) {
    EXPECT_EQ(U8(got.text), U8(*want.text));
  }
  if (want.checked) {
    EXPECT_EQ(got.checked, *want.checked);
  }
  if (want.index) {
    EXPECT_EQ(got.index, *want.index);
  }
  if (want.items) {
    // Both lists are escaped before the comparison, so that GoogleTest prints them as readable
    // text and not as 16-bit numbers.
    std::vector<std::string> g, w;
    for (const auto& s : got.items) g.push_back(U8(s));
    for (const auto& s : *want.items) w.push_back(U8(s));
    EXPECT_EQ(g, w);
  }
  if (want.at) {
    // The extra parentheses keep the macro from splitting the braces at the comma into two
    // arguments.
    EXPECT_EQ((std::pair{got.left, got.top}), *want.at);
  }
  if (want.size) {
    EXPECT_EQ((std::pair{got.width, got.height}), *want.size);
  }
  if (want.color) {
    EXPECT_EQ(got.color, *want.color);
  }
  if (want.visible) {
    EXPECT_EQ(got.visible, *want.visible);
  }
  if (want.focused) {
    EXPECT_EQ(got.focused, *want.focused);
  }
  if (want.shapes) {
    // Compared as a whole inside EXPECT_TRUE, so the shapes need no printer; the message gives the
    // counts instead. Equal counts in a failure mean that a point, colour, width or dash differs.
    EXPECT_TRUE(got.shapes == *want.shapes) << got.shapes.size() << " shapes, expected "
                                            << want.shapes->size();
  }
}

// Adds nothing of its own; it ties the row to the test as its parameter.
class BindingConformance : public ::testing::TestWithParam<Row> {};

TEST_P(BindingConformance, Row) {
  const Row& row = GetParam();
  // Declared before the probe, so it is destroyed after it. The probe takes its hooks off the
  // controls when it goes, and the controls must still be alive then.
  Fixture f;
  // The form is shown before the probe is made, an order that each test here keeps.
  f.form.Show();
  std::unique_ptr<BindingProbe> probe = MakeProbe(f.form);
  // Ends the test here, since the steps below would go through a null probe.
  ASSERT_TRUE(probe) << "the binding cannot show the form";
  // Setters and user actions run in the order written, on one thread of control: each step sees
  // what the earlier ones left, such as the focus or a refusal switched on.
  for (size_t i = 0; i < row.steps.size(); ++i) {
    const Step& step = row.steps[i];
    if (step.set) {
      step.set(f);
    } else {
      // Does not stop the row when it fails, so the final state is reported as well. The message
      // counts steps from 1, setters included.
      EXPECT_EQ(probe->Act(step.act(f)), step.applies) << "step " << i + 1;
    }
  }
  // Resolved once, after the steps; both sides are then read for the same control.
  const TControl& target = f.Get(row.target);
  ExpectState(probe->Read(target), row.widget, "the widget");
  ExpectState(ModelState(target), row.model, "the control");
  // Compared last, so an event fired by merely reading the widget would show up here too.
  EXPECT_EQ(f.log, row.log);
}

// Each row becomes a test of its own under its name, for example
// Table/BindingConformance.Row/FormCaption, and can be run alone with a filter.
INSTANTIATE_TEST_SUITE_P(Table, BindingConformance, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

// ---- as built ------------------------------------------------------------------

std::string PartName(Part p) {
  // In the order of Part, which the index below relies on: Part::Ok has the value 3 and finds
  // "Ok". These names also become test names, so they must be unique and plain.
  static const char* const names[] = {"Form", "ButtonPanel", "TopPanel", "Ok", "Cancel", "Apply",
                                      "Tabs", "Heading", "Comment", "Row", "Use", "Dist",
                                      "Colour", "Width", "Paper", "Help", "Picture"};
  return names[static_cast<int>(p)];
}

// GoogleTest finds this through the namespace of Part, so it has to stay in the same one; without
// it a failure would show the raw value.
void PrintTo(Part p, std::ostream* os) { *os << PartName(p); }

// Takes a Part, so that each control's first state is a test of its own and one wrong widget does
// not hide the others.
class BindingBuild : public ::testing::TestWithParam<Part> {};

// Right after it is shown every widget shows what its control holds: text,
// items and selection, geometry (docked panels where AlignChildren puts
// them, which the bounds the logic set match), visibility and, where the
// contract asks for it, colour.
TEST_P(BindingBuild, WidgetShowsItsControl) {
  // No step runs here: the comparison is between the control as the constructor left it and the
  // widget as first shown.
  Fixture f;
  f.form.Show();
  std::unique_ptr<BindingProbe> probe = MakeProbe(f.form);
  ASSERT_TRUE(probe);
  const TControl& c = f.Get(GetParam());
  const WidgetState m = ModelState(c);
  // Every kind is compared on all of these fields, also those it does not use. For a label,
  // checked, index and items stay at the defaults of WidgetState, so the probe must leave them
  // alone as well. Focus and shapes are not compared here.
  Expect want{.text = m.text,
              .checked = m.checked,
              .index = m.index,
              .items = m.items,
              .at = std::pair{m.left, m.top},
              .size = std::pair{m.width, m.height},
              .visible = m.visible};
  // Added only where painting is asked for; a label or check box may show another colour without
  // failing.
  if (ColourIsPainted(c)) want.color = m.color;
  ExpectState(probe->Read(c), want, "the widget");
}

// Written out by hand, so a new Part is tested only once it is added here.
INSTANTIATE_TEST_SUITE_P(
    Parts, BindingBuild,
    ::testing::Values(Part::Form, Part::ButtonPanel, Part::TopPanel, Part::Ok, Part::Cancel,
                      Part::Apply, Part::Tabs, Part::Heading, Part::Comment, Part::Row, Part::Use,
                      Part::Dist, Part::Colour, Part::Width, Part::Paper, Part::Help,
                      Part::Picture),
    [](const ::testing::TestParamInfo<Part>& info) { return PartName(info.param); });

// The docked panels are where AlignChildren puts them, whatever bounds the
// logic gave them.
TEST(BindingLayout, DockedPanelsFollowTheDocking) {
  Fixture f;
  // Set before the form is shown, and wrong on purpose except for the height: a panel docked at
  // the bottom keeps its 40 and takes position and width from the form.
  f.buttons->SetBounds(7, 7, 10, 40);
  // None of these four numbers may survive, because a client panel fills what the docked one
  // leaves: 420 wide and 300 - 40 = 260 high.
  f.top->SetBounds(3, 3, 10, 10);
  f.form.Show();
  std::unique_ptr<BindingProbe> probe = MakeProbe(f.form);
  ASSERT_TRUE(probe);
  const WidgetState bottom = probe->Read(*f.buttons);
  const WidgetState client = probe->Read(*f.top);
  // The last two values are width and height, not the right and bottom edges: the panel starts at
  // 300 - 40 = 260 and is 40 high.
  EXPECT_EQ((TRect{bottom.left, bottom.top, bottom.width, bottom.height}), (TRect{0, 260, 420, 40}));
  EXPECT_EQ((TRect{client.left, client.top, client.width, client.height}), (TRect{0, 0, 420, 260}));
}

// Once the probe is gone no control calls into the binding any more.
TEST(BindingLifetime, NoHookIsLeftOnTheControls) {
  Fixture f;
  f.form.Show();
  std::unique_ptr<BindingProbe> probe = MakeProbe(f.form);
  ASSERT_TRUE(probe);
  // Makes sure a hook was there at all; without this, a binding that never installs one would pass
  // the checks below.
  ASSERT_TRUE(static_cast<bool>(f.dist->OnStateChanged));
  // Destroys the probe while the fixture lives on, which is the case under test: the controls
  // outlast the binding.
  probe.reset();
  for (Part p : {Part::Form, Part::ButtonPanel, Part::TopPanel, Part::Ok, Part::Cancel, Part::Apply,
                 Part::Tabs, Part::Heading, Part::Comment, Part::Row, Part::Use, Part::Dist,
                 Part::Colour, Part::Width, Part::Paper, Part::Help, Part::Picture}) {
    EXPECT_FALSE(static_cast<bool>(f.Get(p).OnStateChanged)) << PartName(p);
  }
  // Both setters change state that a binding listens to. A hook left behind would now call into an
  // object that is gone.
  f.dist->SetText(u"after");  // reaches no widget
  f.form.SetLeft(1);
  EXPECT_EQ(f.dist->Text(), u"after");
}

// While a binding shows a form, the form's file dialogs go to the binding
// (contract item 10); once the binding is gone the form asks nobody, and
// hears that no dialog could be shown.
TEST(BindingFileDialogs, TheHandlerIsInstalledWhileTheFormIsShown) {
  Fixture f;
  f.form.Show();
  // Showing the form installs no handler by itself, so the one found further down must come from
  // the binding.
  EXPECT_FALSE(static_cast<bool>(f.form.FileDialogHandler));
  std::unique_ptr<BindingProbe> probe = MakeProbe(f.form);
  ASSERT_TRUE(probe);
  EXPECT_TRUE(static_cast<bool>(f.form.FileDialogHandler));
  probe.reset();
  EXPECT_FALSE(static_cast<bool>(f.form.FileDialogHandler));
  // With no handler the request must come back at once with Failed, which a caller can tell from a
  // dialog the user cancelled.
  EXPECT_EQ(f.form.ChooseFile(TFileDialogRequest{}).Result, TFileDialogResult::Outcome::Failed);
}

// The same for the form's messages (contract item 11): the binding shows
// them while it shows the form; afterwards ShowMessage shows nothing and
// says so, for the form to tell the user another way.
TEST(BindingMessages, TheHandlerIsInstalledWhileTheFormIsShown) {
  Fixture f;
  f.form.Show();
  // Shown but without a binding: the call must return false and not claim that the user saw the
  // message.
  EXPECT_FALSE(f.form.ShowMessage(u"before"));
  std::unique_ptr<BindingProbe> probe = MakeProbe(f.form);
  ASSERT_TRUE(probe);
  EXPECT_TRUE(static_cast<bool>(f.form.MessageHandler));
  probe.reset();
  EXPECT_FALSE(static_cast<bool>(f.form.MessageHandler));
  // The same answer as before the binding came, so a form can rely on the result at any time in
  // its life.
  EXPECT_FALSE(f.form.ShowMessage(u"after"));
}

}  // namespace
}  // namespace conformance
