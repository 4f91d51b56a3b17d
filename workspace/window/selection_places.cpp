/*
 * Keeps the user's place in the rule tree (a QTreeView) and the property tree (a QTreeWidget)
 * across a rebuild by naming nodes with their texts from the root down, so a place survives the
 * old items being destroyed. remember() gathers the selected rule's RulePlace, the current and
 * open or closed nodes as text paths, and both scroll positions. restore() collapses the recorded
 * holders first, then makes the rule current and takes it up, and only then looks up property
 * items, because they are found in the property tree as it stands after takeUpRule. Scroll
 * positions are set last.
 */
#include "workspace/window/selection_places.h"

#include <QHash>
#include <QScrollBar>
#include <QTreeView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <functional>

#include "platform/qt_text.h"

namespace pavik {
namespace {

// A null item gives an empty path, which stands for "none" in Place.
QStringList pathOf(const QTreeWidgetItem* item) {
    QStringList path;
    for (; item; item = item->parent()) path.prepend(item->text(0));
    return path;
}

// Descends one level per text and takes the first child with that text. An empty path returns
// null, so takeUpProperty then does nothing.
QTreeWidgetItem* itemAt(const QTreeWidget* tree, const QStringList& path) {
    QTreeWidgetItem* found = nullptr;
    for (const QString& text : path) {
        const int count = found ? found->childCount() : tree->topLevelItemCount();
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < count && !next; ++i) {
            QTreeWidgetItem* c = found ? found->child(i) : tree->topLevelItem(i);
            if (c->text(0) == text) next = c;
        }
        if (!next) return nullptr;
        found = next;
    }
    return found;
}

// A rule tree node's name in a path: its text, and when siblings before it show the same text
// (two blocks of one prelude) a unit separator and how many do.
QString nameOf(const QString& text, int same) { return same == 0 ? text : text + QChar(0x1F) + QString::number(same); }

// Holders are told from other nodes only by the ItemNeverHasChildren flag the model reports.
bool isLeaf(const QModelIndex& node) { return node.flags() & Qt::ItemNeverHasChildren; }

// The rule tree's nodes that hold others (base, group and block nodes), with their paths.
void forEachHolder(const QTreeView* tree, const std::function<void(const QModelIndex&, const QStringList&)>& visit) {
    const QAbstractItemModel* model = tree->model();
    // `seen` is per parent. It numbers repeated holder texts in row order, so two blocks shown as
    // "x" become "x" and "x" + U+001F + "1", and the two stay apart in closedRuleNodes.
    const std::function<void(const QModelIndex&, const QStringList&)> under = [&](const QModelIndex& parent,
                                                                                  const QStringList& path) {
        QHash<QString, int> seen;
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex node = model->index(row, 0, parent);
            if (isLeaf(node)) continue;
            const QString text = node.data().toString();
            const QStringList own = path + QStringList{nameOf(text, seen[text]++)};
            visit(node, own);
            under(node, own);
        }
    };
    under(QModelIndex(), {});
}

// Builds the same names as forEachHolder for a single node. The scan back over siblings stops at
// the first sibling of the other kind, so the count covers only same-text holders on the node's
// own side of the rules. An invalid index gives an empty path.
QStringList pathOf(const QModelIndex& node) {
    QStringList path;
    for (QModelIndex n = node; n.isValid(); n = n.parent()) {
        // Holders stand before and after the rules of their parent: those of the same text
        // are on the same side.
        const QString text = n.data().toString();
        int same = 0;
        for (int row = n.row() - 1; row >= 0; --row) {
            const QModelIndex sibling = n.siblingAtRow(row);
            if (isLeaf(sibling) != isLeaf(n)) break;
            same += sibling.data().toString() == text;
        }
        path.prepend(nameOf(text, same));
    }
    return path;
}

// Reverses nameOf: the number after the separator says how many earlier matching rows to skip. For
// "x" + U+001F + "1", the first row with text "x" decrements `same` to 0, and the second row is
// taken. An empty path returns the invalid root index.
QModelIndex nodeAt(const QAbstractItemModel* model, const QStringList& path) {
    QModelIndex found;
    for (const QString& name : path) {
        const qsizetype mark = name.indexOf(QChar(0x1F));
        const QString text = mark < 0 ? name : name.left(mark);
        int same = mark < 0 ? 0 : name.mid(mark + 1).toInt();
        QModelIndex next;
        for (int row = 0; row < model->rowCount(found) && !next.isValid(); ++row)
            if (model->index(row, 0, found).data().toString() == text && same-- == 0) next = model->index(row, 0, found);
        if (!next.isValid()) return {};
        found = next;
    }
    return found;
}

QPoint scrollOf(const QAbstractScrollArea* view) {
    return {view->horizontalScrollBar()->value(), view->verticalScrollBar()->value()};
}

// Without a fresh layout the scroll bars keep their old ranges, and setValue would clamp a
// position past the old end.
void scrollTo(QAbstractItemView* view, QPoint place) {
    view->doItemsLayout();  // the scroll ranges of what it now holds
    view->horizontalScrollBar()->setValue(place.x());
    view->verticalScrollBar()->setValue(place.y());
}

}  // namespace

SelectionPlaces::Place SelectionPlaces::remember() const {
    Place place;
    place.rule = placeOfRule(host_.document(), host_.selectedRule());
    // The current node's path is needed only when no rule can be found again by its place.
    if (!place.rule) place.ruleTreeCurrent = pathOf(host_.ruleTree()->currentIndex());
    const QTreeWidget* properties = host_.propertyTree();
    place.property = pathOf(host_.selectedProperty());
    place.current = pathOf(properties->currentItem());
    // QTreeWidgetItemIterator takes a non-const tree, although this loop only reads it.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(properties)); *it; ++it)
        if ((*it)->isExpanded()) place.openProperties.push_back(pathOf(*it));
    const QTreeView* rules = host_.ruleTree();
    forEachHolder(rules, [&](const QModelIndex& node, const QStringList& path) {
        if (!rules->isExpanded(node)) place.closedRuleNodes.push_back(path);
    });
    place.ruleScroll = scrollOf(rules);
    place.propertyScroll = scrollOf(properties);
    return place;
}

void SelectionPlaces::restore(const Place& place) {
    QTreeView* rules = host_.ruleTree();
    // Only holders recorded as closed are collapsed; every other holder keeps the state the new
    // tree was shown with.
    forEachHolder(rules, [&](const QModelIndex& node, const QStringList& path) {
        if (std::find(place.closedRuleNodes.begin(), place.closedRuleNodes.end(), path) != place.closedRuleNodes.end())
            rules->collapse(node);
    });
    const CssRuleNode* rule = place.rule ? ruleAtPlace(host_.document(), *place.rule) : nullptr;
    const QModelIndex node = host_.nodeOfRule(rule);
    if (node.isValid()) {
        rules->setCurrentIndex(node);
        host_.takeUpRule();
        QTreeWidget* properties = host_.propertyTree();
        takeUpProperty(itemAt(properties, place.property));
        // Skips taking up the same item a second time when the current node is the one the value
        // area showed.
        if (place.current != place.property) takeUpProperty(itemAt(properties, place.current));
        for (QTreeWidgetItemIterator it(properties); *it; ++it) {
            const QStringList path = pathOf(*it);
            (*it)->setExpanded(std::find(place.openProperties.begin(), place.openProperties.end(), path) !=
                               place.openProperties.end());
        }
        // The property tree's scroll is restored only when the rule came back.
        scrollTo(properties, place.propertyScroll);
    } else if (!place.rule) {
        const QModelIndex current = nodeAt(rules->model(), place.ruleTreeCurrent);
        // No node found: the selection is cleared too, so nothing stays highlighted.
        if (!current.isValid()) rules->clearSelection();
        rules->setCurrentIndex(current);
    }
    scrollTo(rules, place.ruleScroll);
}

bool SelectionPlaces::select(const CssRuleNode* rule, std::string_view property) {
    const QModelIndex node = host_.nodeOfRule(rule);
    if (!node.isValid()) return false;
    QTreeView* rules = host_.ruleTree();
    rules->setCurrentIndex(node);
    rules->scrollTo(node);
    host_.takeUpRule();
    if (property.empty()) return true;
    QTreeWidget* properties = host_.propertyTree();
    // Matches the property text exactly at any depth; only the first match is taken up.
    const QList<QTreeWidgetItem*> found =
        properties->findItems(fromCp932(property), Qt::MatchExactly | Qt::MatchRecursive);
    if (!found.isEmpty()) {
        takeUpProperty(found.front());
        properties->scrollToItem(found.front());
    }
    return true;
}

void SelectionPlaces::takeUpProperty(QTreeWidgetItem* item) {
    if (!item) return;
    host_.propertyTree()->setCurrentItem(item);
    host_.takeUpProperty();
}

}  // namespace pavik
