// Document and view templates: defaults, default view, default page and pages.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/CDocTemplate.h"
#include "framework/CViewTemplate.h"
#include "framework/CViewTemplateIndex.h"

namespace mwtest {
namespace {

// Registers a view under the document's class name, an underscore and the view's class name, such
// as CProject_FFirst. The order of these calls is the order of registration that the default view
// depends on.
std::shared_ptr<CViewTemplate> ViewOf(CDocTemplate& document, const std::string& viewClass) {
    auto view = std::make_shared<CViewTemplate>();
    view->SetClassName(viewClass);
    view->SetKey(document.ClassName() + "_" + viewClass);
    document.Views().Add(view, view->Key());
    return view;
}

// An empty base name falls back to the display name and an empty extension to txt, each on its
// own. Given values are taken as they are.
TEST(Templates, ADocumentTemplateDefaultsItsFileNamesToTheDisplayNameAndTxt) {
    CDocTemplate workspace;
    workspace.Create("Workspace", "CWorkspace", "", "");
    EXPECT_EQ(workspace.FileNameBase(), "Workspace");
    EXPECT_EQ(workspace.FileNameExt(), "txt");
    EXPECT_TRUE(workspace.IncludeChildren());
    EXPECT_FALSE(workspace.ShowInTree());

    CDocTemplate project;
    project.Create("Project", "CProject", "Proj", "mwp");
    EXPECT_EQ(project.FileNameBase(), "Proj");
    EXPECT_EQ(project.FileNameExt(), "mwp");
}

// The first Create wins for both kinds of template. The second neither overwrites the names nor
// resets a flag changed in between: IncludeChildren stays false although a fresh Create leaves it
// true.
TEST(Templates, ASecondCreateChangesNothing) {
    CDocTemplate document;
    document.Create("Project", "CProject", "", "mwp");
    document.SetIncludeChildren(false);
    document.Create("Other", "COther", "o", "x");
    EXPECT_EQ(document.DisplayName(), "Project");
    EXPECT_EQ(document.ClassName(), "CProject");
    EXPECT_EQ(document.FileNameExt(), "mwp");
    EXPECT_FALSE(document.IncludeChildren());

    CDocTemplate owner;
    CViewTemplate view;
    view.Create("Properties", "FProjectPropertyPage", nullptr);
    view.Create("Other", "FOther", nullptr);
    EXPECT_EQ(view.DisplayName(), "Properties");
    EXPECT_EQ(view.ClassName(), "FProjectPropertyPage");
}

// The marks are set in the order third, second, yet second is the default: registration order
// decides among marked views, not the time of marking. Without any view the answer is null.
TEST(Templates, DefaultViewIsTheFirstMarkedOrElseTheFirstRegistered) {
    CDocTemplate document;
    document.Create("Project", "CProject", "", "");
    EXPECT_EQ(document.DefaultView(), nullptr);
    auto first = ViewOf(document, "FFirst");
    auto second = ViewOf(document, "FSecond");
    auto third = ViewOf(document, "FThird");
    EXPECT_EQ(document.DefaultView(), first);
    third->SetDefaultView(true);
    second->SetDefaultView(true);
    EXPECT_EQ(document.DefaultView(), second);
    // Destroy also empties the collection of views, while the shared pointers held here keep the
    // three objects themselves alive.
    document.Destroy();
    EXPECT_EQ(document.Views().Count(), 0);
}

// The default is returned as a caption, not as a class name, and is empty as long as there are no
// pages. As with views, the earlier page wins although it is marked later.
TEST(Templates, DefaultIndexIsTheFirstMarkedPageOrElseTheFirstPage) {
    CViewTemplate view;
    EXPECT_EQ(view.DefaultIndex(), "");
    view.AddIndex("FDQ57xxMicLine", "Mic/Line Inputs");
    auto outputs = view.AddIndex("FDQ57xxOutputs", "Outputs");
    auto matrix = view.AddIndex("FDQ57xxMatrixMixer", "Matrix");
    EXPECT_EQ(view.DefaultIndex(), "Mic/Line Inputs");
    matrix->SetDefaultIndex(true);
    outputs->SetDefaultIndex(true);
    EXPECT_EQ(view.DefaultIndex(), "Outputs");
}

// Only the caption is the key: another class under the caption Outputs is refused, and the page
// already there keeps its place.
TEST(Templates, PagesAreKeyedByCaptionAndADuplicateCaptionFails) {
    CViewTemplate view;
    auto page = view.AddIndex("FDQ57xxOutputs", "Outputs");
    EXPECT_EQ(page->ClassName(), "FDQ57xxOutputs");
    EXPECT_EQ(page->DisplayName(), "Outputs");
    try {
        view.AddIndex("FOther", "Outputs");
        ADD_FAILURE() << "no error";
    } catch (const vb::VBError& e) {
        EXPECT_EQ(e.Number, vb::errDuplicateKey);
    }
    EXPECT_EQ(view.IndexCount(), 1);
    EXPECT_EQ(view.Index("Outputs"), page);
    // Positions count from 1, so with a single page 2 is already out of range. An unknown caption
    // raises as well instead of returning null.
    EXPECT_EQ(view.Index(1), page);
    EXPECT_THROW(view.Index(2), vb::VBError);
    EXPECT_THROW(view.Index("Inputs"), vb::VBError);
}

// Several fields get the same or similar text on purpose, so that a setter writing to a
// neighbouring field would show. The second SetClassName replaces the first.
TEST(Templates, APageKeepsEachFieldApart) {
    CViewTemplateIndex page;
    page.SetMenuName("mnuDevicePropertyPagePopup");
    page.SetIconName("Outputs");
    page.SetFlags(0x100);
    page.SetDefaultIndex(true);
    page.SetDisplayName("Outputs");
    page.SetClassName("FDQ57xxOutputs");
    page.SetClassName("FDQ57xxOutputs2");
    EXPECT_EQ(page.ClassName(), "FDQ57xxOutputs2");
    EXPECT_EQ(page.DisplayName(), "Outputs");
    EXPECT_EQ(page.MenuName(), "mnuDevicePropertyPagePopup");
    EXPECT_EQ(page.IconName(), "Outputs");
    EXPECT_EQ(page.Flags(), 0x100);
    EXPECT_TRUE(page.DefaultIndex());
}

// The document holds its views through shared pointers. If a view held its document the same way,
// the two would keep each other alive for good, so the view's reference must not count.
TEST(Templates, AViewTemplateDoesNotKeepItsDocumentTemplateAlive) {
    auto view = std::make_shared<CViewTemplate>();
    {
        auto document = std::make_shared<CDocTemplate>();
        view->Create("Properties", "FProjectPropertyPage", document);
        document->Views().Add(view, "CProject_FProjectPropertyPage");
        EXPECT_EQ(view->Document(), document);
    }
    // The document went out of scope with the block, and the view now reports null instead of a
    // dangling pointer.
    EXPECT_EQ(view->Document(), nullptr);
    auto document = std::make_shared<CDocTemplate>();
    view->SetDocument(document);
    // Destroy drops the reference even though this document is still alive.
    view->Destroy();
    EXPECT_EQ(view->Document(), nullptr);
}

} // namespace
} // namespace mwtest
