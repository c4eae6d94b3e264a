#pragma once
// What the project's and the device chain's pages share as views of the main window's view area. Shown,
// a page comes up modeless on top with the focus on its tabs. It tells its document when it comes into view
// and when it goes, with the name of its view template as the value. Its list holds a row for each child of
// its document, and the document of the chosen row opens in its default view.

#include <memory>
#include <string>
#include <vector>

#include "framework/ViewForm.h"

namespace platform {
class CommandButton;
class Label;
class ListView;
class SSTab;
} // namespace platform

class DocumentPropertyPage : public ViewForm {
    Q_OBJECT

public:
    void Show(const std::string& index) override;
    void Destroy() override;

    platform::SSTab* ssTabs;

protected:
    // The class name is the form's name and the one its ignored errors are logged under. The tabs fill the
    // page of its design size but for a margin of 60 twips; the page's keys go to the form first.
    DocumentPropertyPage(const char* className, const char* caption, const std::vector<std::string>& tabs,
                         double designWidth, double designHeight, QWidget* parent);

    // A caption of the page, 255 twips high, and a button, with its tooltip when it has one.
    static platform::Label* PageLabel(QWidget* parent, const char* caption, double left, double top,
                                      double width);
    static platform::CommandButton* PageButton(QWidget* parent, const char* name, const char* caption,
                                               double left, double top, double width, double height,
                                               const char* tip = nullptr);

    // Sends the notification to the page's document, the view template's display name as its value.
    void NotifyDocument(const std::string& name);
    void OpenSelected(const platform::ListView& list);
    // The list anew, a row a child of the document; a child that fails is left out.
    void FillList(platform::ListView& list);

private:
    // The document the page tells of its coming and going: its own, when it is of the page's kind.
    virtual std::shared_ptr<IDocument> Subject() const = 0;
    virtual void AddRow(const std::shared_ptr<IDocument>& child) = 0;
    std::string TemplateDisplayName() const;

    const char* mClassName;
};
