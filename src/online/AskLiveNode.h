#pragma once
// The friends asking the player for a life (at most 31 rows): each row is checked by a tap, "check
// all" checks every row, and "send" deletes the checked asks and gives those friends a life.
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "src/online/RowList.h"
#include "src/support/Popup.h"

namespace eng::ui {
class ListView;
class Widget;
}  // namespace eng::ui

class AskLiveNode : public Popup {
public:
    static constexpr const char* kLayout = "cos/gameserverUI/server_ask_live.csb";
    static constexpr size_t kMaxItems = 31;
    static constexpr float kCheckAllSeconds = 0.2f;

    struct Ask {
        std::string requestId;
        std::string fromId;
        std::string fromName;
        eng::ui::Widget* item = nullptr;
    };

    static AskLiveNode* create();
    bool init() override;
    // One row per request (the first 31), in request order.
    void initWithData(const eng::ValueVector& requests);

    const std::vector<Ask>& getAsks() const { return asks_; }
    bool isChecked(size_t row) const;
    void setChecked(size_t row, bool checked);

private:
    void addRow(const Ask& ask);
    void checkAll();
    void send();
    void refreshCheckAll();

    RowList rows_;
    eng::ui::Widget* btnCheckAll_ = nullptr;
    std::vector<Ask> asks_;
    bool sending_ = false;
};
