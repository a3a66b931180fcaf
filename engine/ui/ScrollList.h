// A recycling vertical list: only the rows in sight exist, built from named templates and
// filled by a binder as items scroll into view.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

class Node;

class ScrollList {
public:
    using RowFactory = std::function<std::unique_ptr<Node>()>;
    using Binder = std::function<void(int index, Node& row)>;
    using TemplateChooser = std::function<std::string(int index)>;

    /// Lives on `viewport`, whose rectangle is the window the rows show through; the rows
    /// hang under a "Content" child that scrolls.
    explicit ScrollList(Node& viewport);

    /// A row template: every row made from it is `rowHeight` tall.
    void AddTemplate(const std::string& name, float rowHeight, RowFactory make);
    /// Which template an item's row uses; by default the first template added.
    void SetTemplateChooser(TemplateChooser choose);
    void SetBinder(Binder bind);
    float spacing = 0;
    float paddingTop = 0;
    float paddingBottom = 0;

    /// Rebinds every row in sight; the scroll position is kept where it still fits.
    void SetItemCount(int count);
    int ItemCount() const { return count_; }

    /// How far the content is scrolled down from its top, in canvas units.
    float ScrollPosition() const { return scroll_; }
    void SetScrollPosition(float position);
    void ScrollBy(float delta) { SetScrollPosition(scroll_ + delta); }
    float MaxScroll() const;
    float ContentHeight() const;
    /// The top of item `index`, measured down from the top of the content.
    float ItemOffset(int index) const;
    /// Scrolls so that item `index` sits at `alignment` of the viewport (0 top, 0.5 middle,
    /// 1 bottom), as far as the content allows.
    void JumpToItem(int index, float alignment = 0);

    /// Binds every row in sight again (after the items' data changed).
    void Refresh();
    /// Lays the rows out again after the viewport changed size.
    void Relayout();
    /// Items whose rows are in sight, in order.
    std::vector<int> VisibleItems() const;
    /// The row showing item `index`, or null when it is out of sight.
    Node* RowFor(int index) const;
    Node& Content() { return *content_; }
    /// Rows ever built from `templateName`; stays small however long the list is.
    int RowsBuilt(const std::string& templateName) const;

private:
    struct Template {
        float height = 0;
        RowFactory make;
        std::vector<Node*> idle;
        int built = 0;
    };
    struct Row {
        Node* node;
        std::string templateName;
    };

    std::string TemplateOf(int index) const;
    float HeightOf(int index) const;
    void ComputeOffsets();
    void ReleaseAll();
    void Layout(bool rebindAll);
    Node* TakeRow(const std::string& templateName);
    float ViewportHeight() const;

    Node& viewport_;
    Node* content_;
    std::map<std::string, Template> templates_;
    std::string firstTemplate_;
    TemplateChooser choose_;
    Binder bind_;
    int count_ = 0;
    float scroll_ = 0;
    std::vector<float> offsets_;  // top of each item, then the end of the last
    std::map<int, Row> visible_;
};

}  // namespace engine::ui
