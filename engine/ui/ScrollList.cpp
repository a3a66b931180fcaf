/*
 * Shows a long list through a small set of reused row nodes. ComputeOffsets turns the item count,
 * template heights and spacing into a table of item tops. Layout searches that table with the
 * scroll position, returns rows that left the window to their template's idle list, then takes,
 * places and binds rows for the items that entered. A new item count or chooser must refresh the
 * table before Layout runs, because the scroll limit and the search both read it.
 */
#include "engine/ui/ScrollList.h"

#include <algorithm>
#include <cassert>

#include "engine/Log.h"
#include "engine/ui/Node.h"

namespace engine::ui {

namespace {

/// Stretched across the top of its parent, growing downwards.
void AnchorToTop(Node& node, float height) {
    node.anchorMin = {0, 1};
    node.anchorMax = {1, 1};
    node.pivot = {0.5f, 1};
    node.size = {0, height};
}

}  // namespace

ScrollList::ScrollList(Node& viewport) : viewport_(viewport) {
    content_ = &viewport_.AddChild("Content");
    AnchorToTop(*content_, 0);
}

// Adding a name again replaces its height and factory but keeps its idle rows and built count.
// Rows are not placed here; that waits for the next call that reaches Layout.
void ScrollList::AddTemplate(const std::string& name, float rowHeight, RowFactory make) {
    if (firstTemplate_.empty()) {
        firstTemplate_ = name;
    }
    Template& entry = templates_[name];
    entry.height = std::max(0.0f, rowHeight);
    entry.make = std::move(make);
    ComputeOffsets();
}

void ScrollList::SetTemplateChooser(TemplateChooser choose) {
    choose_ = std::move(choose);
    ReleaseAll();
    ComputeOffsets();
    Layout(true);
}

void ScrollList::SetBinder(Binder bind) {
    bind_ = std::move(bind);
    Layout(true);
}

void ScrollList::SetItemCount(int count) {
    count_ = std::max(0, count);
    // Items may now want other templates, so every row goes back before laying out again.
    ReleaseAll();
    ComputeOffsets();
    // MaxScroll reads the new offsets, so this clamp has to follow ComputeOffsets.
    scroll_ = std::clamp(scroll_, 0.0f, MaxScroll());
    Layout(true);
}

// An unknown name from the chooser is logged and replaced by the first template. With no template
// added the result is empty text, for which HeightOf gives 0 and TakeRow gives null.
std::string ScrollList::TemplateOf(int index) const {
    if (choose_) {
        std::string name = choose_(index);
        if (templates_.count(name) != 0) {
            return name;
        }
        Log::Error("list " + viewport_.name + ": no row template '" + name + "'");
    }
    return firstTemplate_;
}

// Asks the chooser anew on each call, so its answer for an index must hold until the offsets are
// next computed, or row heights and offsets disagree.
float ScrollList::HeightOf(int index) const {
    const auto it = templates_.find(TemplateOf(index));
    return it == templates_.end() ? 0 : it->second.height;
}

void ScrollList::ComputeOffsets() {
    // Three items of height 100 with spacing 10 and top padding 20 give 20, 130, 240 and the end
    // 340; no spacing follows the last item.
    offsets_.assign(static_cast<std::size_t>(count_) + 1, paddingTop);
    float y = paddingTop;
    for (int i = 0; i < count_; ++i) {
        offsets_[i] = y;
        y += HeightOf(i) + (i + 1 < count_ ? spacing : 0);
    }
    offsets_[count_] = y;
    content_->size.y = ContentHeight();
}

float ScrollList::ContentHeight() const {
    return offsets_.empty() ? paddingTop + paddingBottom : offsets_.back() + paddingBottom;
}

float ScrollList::ViewportHeight() const {
    return viewport_.LocalRect().height;
}

float ScrollList::MaxScroll() const {
    return std::max(0.0f, ContentHeight() - ViewportHeight());
}

float ScrollList::ItemOffset(int index) const {
    if (offsets_.empty()) {
        return 0;
    }
    return offsets_[std::clamp(index, 0, count_)];
}

void ScrollList::SetScrollPosition(float position) {
    scroll_ = std::clamp(position, 0.0f, MaxScroll());
    Layout(false);
}

void ScrollList::JumpToItem(int index, float alignment) {
    if (count_ == 0) {
        SetScrollPosition(0);
        return;
    }
    index = std::clamp(index, 0, count_ - 1);
    const float itemTop = ItemOffset(index);
    // For an item top of 240, height 100, window 300 and alignment 0.5, the slack is 200 and the
    // scroll target 140, before clamping.
    const float slack = ViewportHeight() - HeightOf(index);
    SetScrollPosition(itemTop - alignment * slack);
}

void ScrollList::Refresh() {
    Layout(true);
}

void ScrollList::Relayout() {
    scroll_ = std::clamp(scroll_, 0.0f, MaxScroll());
    Layout(false);
}

std::vector<int> ScrollList::VisibleItems() const {
    std::vector<int> items;
    for (const auto& [index, row] : visible_) {
        items.push_back(index);
    }
    return items;
}

Node* ScrollList::RowFor(int index) const {
    const auto it = visible_.find(index);
    return it == visible_.end() ? nullptr : it->second.node;
}

int ScrollList::RowsBuilt(const std::string& templateName) const {
    const auto it = templates_.find(templateName);
    return it == templates_.end() ? 0 : it->second.built;
}

void ScrollList::ReleaseAll() {
    for (auto& [index, row] : visible_) {
        // Released rows are hidden but stay children of the content, so the plain pointers in the
        // idle lists keep pointing at live nodes.
        row.node->SetActive(false);
        templates_[row.templateName].idle.push_back(row.node);
    }
    visible_.clear();
}

Node* ScrollList::TakeRow(const std::string& templateName) {
    const auto it = templates_.find(templateName);
    if (it == templates_.end() || !it->second.make) {
        return nullptr;
    }
    Template& entry = it->second;
    if (!entry.idle.empty()) {
        Node* row = entry.idle.back();
        entry.idle.pop_back();
        row->SetActive(true);
        return row;
    }
    std::unique_ptr<Node> made = entry.make();
    if (made == nullptr) {
        return nullptr;
    }
    ++entry.built;
    return &content_->AddChild(std::move(made));
}

void ScrollList::Layout(bool rebindAll) {
    content_->localPosition.y = scroll_;
    const float top = scroll_;
    const float bottom = scroll_ + ViewportHeight();

    // Items whose span meets [top, bottom]: from the last one starting above the top to the
    // last one starting before the bottom.
    int first = count_;
    int last = -1;
    if (count_ > 0) {
        const auto begin = offsets_.begin();
        const auto end = offsets_.begin() + count_;
        // Both searches need ascending offsets. With tops 20, 130, 240, height 100 and a window
        // from 125 to 225, first starts as 0, but item 0 ends at 120 and is skipped; last is 1, so
        // item 1 alone is shown. A top inside the upper padding gives -1 here, which the next line
        // lifts to 0.
        first = static_cast<int>(std::upper_bound(begin, end, top) - begin) - 1;
        first = std::max(first, 0);
        last = static_cast<int>(std::lower_bound(begin, end, bottom) - begin) - 1;
        last = std::min(last, count_ - 1);
        if (offsets_[first] + HeightOf(first) <= top) {
            ++first;
        }
    }

    // Leaving rows are released before new ones are taken, so an entering item can reuse one of
    // them instead of building another. With no items, last is -1 and every row is released.
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (it->first < first || it->first > last) {
            it->second.node->SetActive(false);
            templates_[it->second.templateName].idle.push_back(it->second.node);
            it = visible_.erase(it);
        } else {
            ++it;
        }
    }

    for (int index = first; index <= last; ++index) {
        auto existing = visible_.find(index);
        const bool fresh = existing == visible_.end();
        if (fresh) {
            const std::string name = TemplateOf(index);
            Node* node = TakeRow(name);
            if (node == nullptr) {
                // Without a usable template or factory the item stays out of visible_, so the next
                // layout tries it again.
                continue;
            }
            existing = visible_.emplace(index, Row{node, name}).first;
        }
        Node& row = *existing->second.node;
        AnchorToTop(row, HeightOf(index));
        row.localPosition = {0, -offsets_[index], 0};
        // A reused row still carries its previous item's content, so a fresh entry is bound even
        // when the caller asked for no rebinding.
        if ((fresh || rebindAll) && bind_) {
            bind_(index, row);
        }
    }
}

}  // namespace engine::ui
