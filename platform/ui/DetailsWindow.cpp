/*
 * Builds a parentless tree widget as a flat table, fills it row by row and shows it without
 * waiting for the user. Nothing is handed back to the caller: the window owns its rows and deletes
 * itself on closing.
 */
#include "platform/ui/DetailsWindow.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace platform {

namespace {

// Tool tips would take markup in the text as markup: escape it and keep the line breaks.
QString ToolTipMarkup(const std::string& tip) {
    // Escaping has to come first, or the inserted break tags would be escaped too and show as
    // text.
    QString text = QString::fromStdString(tip).toHtmlEscaped();
    text.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    return QStringLiteral("<p style='white-space:pre'>") + text + QStringLiteral("</p>");
}

} // namespace

void ShowDetailsWindow(const std::string& title, const std::vector<std::string>& columns,
                       const std::vector<DetailsRow>& rows, int width, int height) {
    auto* view = new QTreeWidget;
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->setWindowTitle(QString::fromStdString(title));
    view->setRootIsDecorated(false);
    QStringList headers;
    for (const auto& column : columns) headers << QString::fromStdString(column);
    view->setHeaderLabels(headers);
    for (const auto& source : rows) {
        // Constructing the item with the view appends it, so rows keep their given order.
        auto* row = new QTreeWidgetItem(view);
        for (std::size_t i = 0; i < source.Cells.size(); ++i)
            row->setText(static_cast<int>(i), QString::fromStdString(source.Cells[i]));
        if (source.ToolTip) row->setToolTip(0, ToolTipMarkup(*source.ToolTip));
    }
    // Sizes come from the texts present, so this follows the filling.
    view->header()->resizeSections(QHeaderView::ResizeToContents);
    view->resize(width, height);
    view->show();
}

} // namespace platform
