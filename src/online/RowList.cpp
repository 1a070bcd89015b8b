/*
 * Clones one hidden layout widget into rows; bind must run first, since add returns null and
 * remove does nothing until the list has been found.
 */
#include "src/online/RowList.h"

#include "engine/ui/ListView.h"
#include "src/support/Popup.h"

void RowList::bind(const Popup& popup) {
    list_ = dynamic_cast<eng::ui::ListView*>(popup.find("listView"));
    template_ = dynamic_cast<eng::ui::Widget*>(popup.find("item"));
    if (template_) template_->setVisible(false);
}

eng::ui::Widget* RowList::add() {
    if (!list_ || !template_) return nullptr;
    eng::ui::Widget* row = template_->clone();
    if (!row) return nullptr;
    row->setVisible(true);
    list_->pushBackCustomItem(row);
    return row;
}

void RowList::remove(eng::ui::Widget* row) {
    // Without a list the index is -1, so the removal is skipped.
    const ssize_t index = list_ ? list_->getIndex(row) : -1;
    if (index >= 0) list_->removeItem(index);
}
