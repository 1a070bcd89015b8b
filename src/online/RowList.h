#pragma once
// A popup's list of rows cloned from a hidden template: the layout's "listView" and its "item".
namespace eng::ui {
class ListView;
class Widget;
}  // namespace eng::ui

class Popup;

class RowList {
public:
    // Finds the list and the template below the popup's body and hides the template.
    void bind(const Popup& popup);
    // A visible clone of the template appended to the list, or null without either.
    eng::ui::Widget* add();
    // Removes a row of the list (nothing when it is not one).
    void remove(eng::ui::Widget* row);
    eng::ui::ListView* list() const { return list_; }

private:
    eng::ui::ListView* list_ = nullptr;
    eng::ui::Widget* template_ = nullptr;
};
