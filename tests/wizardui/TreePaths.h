#pragma once
// Nodes of the Connect page's trees found by the texts on their way down from the top level, such as
// "DQ5790 > Mic Inputs > 1": channel names repeat in every folder and on every device. A step matches a
// node's whole text, or its beginning up to " (" or ":", so that counts and connected signals need not be
// spelled out ("Mic Inputs" matches "Mic Inputs (1/8)", "1" matches "1: Mic").

#include <gtest/gtest.h>

#include <QTest>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "platform/ui/Node.h"
#include "platform/ui/TreeView.h"

namespace mwtest {

inline bool StepMatches(const std::string& text, const std::string& step) {
    return text == step || text.rfind(step + " (", 0) == 0 || text.rfind(step + ":", 0) == 0;
}

inline std::vector<std::string> PathSteps(const std::string& path) {
    std::vector<std::string> steps;
    std::size_t start = 0;
    for (std::size_t at; (at = path.find(" > ", start)) != std::string::npos; start = at + 3)
        steps.push_back(path.substr(start, at - start));
    steps.push_back(path.substr(start));
    return steps;
}

inline QTreeWidgetItem* ItemAtPath(QTreeWidget& tree, const std::string& path) {
    QTreeWidgetItem* found = nullptr;
    for (const std::string& step : PathSteps(path)) {
        const int count = found ? found->childCount() : tree.topLevelItemCount();
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < count && !next; ++i) {
            QTreeWidgetItem* item = found ? found->child(i) : tree.topLevelItem(i);
            if (StepMatches(item->text(0).toStdString(), step)) next = item;
        }
        if (!next) {
            ADD_FAILURE() << "no node \"" << path << "\" in " << tree.objectName().toStdString();
            return nullptr;
        }
        found = next;
    }
    return found;
}

inline platform::NodeRef NodeAtPath(const platform::TreeView& tree, const std::string& path) {
    platform::NodeRef level;
    for (int i = 1; i <= tree.Nodes().Count() && !level; ++i) {
        platform::NodeRef node = tree.Nodes()(i);
        if (!node->Parent() && !node->Previous()) level = node;
    }
    platform::NodeRef found;
    for (const std::string& step : PathSteps(path)) {
        platform::NodeRef next;
        for (platform::NodeRef node = level; node && !next; node = node->Next())
            if (StepMatches(node->Text(), step)) next = node;
        if (!next) {
            ADD_FAILURE() << "no node \"" << path << "\" in " << tree.Name();
            return nullptr;
        }
        found = next;
        level = next->Child();
    }
    return found;
}

// Where a user points at a node: the middle of its text in the tree's viewport pixels, the node scrolled into
// view first.
inline QPoint ItemPoint(QTreeWidget& tree, QTreeWidgetItem* item) {
    tree.scrollToItem(item);
    const QRect row = tree.visualItemRect(item);
    return QPoint(row.left() + 12, row.center().y());
}

inline QPoint PathPoint(platform::TreeView& tree, const std::string& path) {
    QTreeWidgetItem* item = ItemAtPath(tree, path);
    return item ? ItemPoint(tree, item) : QPoint();
}

} // namespace mwtest
