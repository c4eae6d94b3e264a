// The engine on small layouts: run order, records, groups, sub-reports, growth and pagination.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/report/ActiveReport.h"

using platform::ActiveReport;
using platform::ReportControlKind;
using platform::ReportSection;
using platform::ReportSectionKind;

namespace {

// A report fed from a list of texts, one record per text, logging the engine's calls.
class ListReport : public ActiveReport {
public:
    std::vector<std::string> items;
    std::vector<std::string>* log = nullptr;
    std::string tag = "R";
    bool clearFlag = true;
    std::function<void(ListReport&)> onStart;

protected:
    void DataInitialize() override {
        Log("DataInitialize");
        AddField("Item");
    }
    void ReportStart() override {
        Log("ReportStart");
        if (onStart) onStart(*this);
    }
    void FetchData(bool& eof) override {
        Log(eof ? "FetchData" : "FetchData with the flag clear");
        if (mNext >= items.size()) return;
        SetField("Item", items[mNext++]);
        if (clearFlag) eof = false;
    }
    void ReportEnd() override { Log("ReportEnd"); }

private:
    void Log(const std::string& what) {
        if (log) log->push_back(tag + " " + what);
    }
    std::size_t mNext = 0;
};

platform::ReportControl& AddText(ReportSection& s, const std::string& name, int top, int height = 240,
                                 int left = 0, int width = 3000) {
    auto& c = s.Add(ReportControlKind::TextBox, name);
    c.DataField = "Item";
    c.Left = left, c.Top = top, c.Width = width, c.Height = height;
    return c;
}

platform::ReportControl& AddLabel(ReportSection& s, const std::string& caption, int top, int left = 0,
                                  int width = 3000) {
    auto& c = s.Add(ReportControlKind::Label, "lbl" + caption);
    c.Caption = caption;
    c.Left = left, c.Top = top, c.Width = width, c.Height = 240;
    return c;
}

// A drawn text with the line breaks of its wrapping read as the blanks they stand for.
std::string Unwrapped(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

struct EngineTextHit {
    int page;
    double y;
};

// Every place a text prints, in page order.
std::vector<EngineTextHit> FindText(const ActiveReport& r, const std::string& text) {
    std::vector<EngineTextHit> hits;
    for (int p = 0; p < r.Pages().Count(); ++p)
        for (const auto& op : r.Pages().Item(p).Ops)
            if (op.kind == platform::ReportDrawOp::Kind::Text && op.text == text) hits.push_back({p, op.y1});
    return hits;
}

} // namespace

TEST(ReportEngine, CallsTheStepsInOrderWithTheFlagSetBeforeEveryRecordStep) {
    std::vector<std::string> log;
    ListReport r;
    r.log = &log;
    r.items = {"a", "b"};
    r.AddSection(ReportSectionKind::Detail, "Detail", 300);
    r.Run();
    EXPECT_EQ(log, (std::vector<std::string>{"R DataInitialize", "R ReportStart", "R FetchData", "R FetchData",
                                             "R FetchData", "R ReportEnd"}));
}

TEST(ReportEngine, DeliversARecordOnlyWhenTheStepClearsTheFlag) {
    struct Case {
        bool clears;
        std::size_t records;
    };
    for (const Case& c : {Case{true, 1}, Case{false, 0}}) {
        ListReport r;
        r.items = {"only"};
        r.clearFlag = c.clears;
        AddText(r.AddSection(ReportSectionKind::Detail, "Detail", 300), "txtItem", 0);
        r.Run();
        EXPECT_EQ(FindText(r, "only").size(), c.records) << "clears the flag: " << c.clears;
        EXPECT_EQ(r.Pages().Count(), 1);
    }
}

TEST(ReportEngine, GroupHeaderPrintsOnceWithoutAFieldAndOncePerValueWithOne) {
    ListReport r;
    r.items = {"A", "A", "B"};
    AddLabel(r.AddSection(ReportSectionKind::GroupHeader, "ghOnce", 300), "Columns", 0);
    auto& byValue = r.AddSection(ReportSectionKind::GroupHeader, "ghItem", 300);
    byValue.GroupField = "Item";
    AddLabel(byValue, "Group", 0);
    AddText(r.AddSection(ReportSectionKind::Detail, "Detail", 300), "txtItem", 0);
    AddLabel(r.AddSection(ReportSectionKind::GroupFooter, "gfItem", 300), "End of group", 0);
    AddLabel(r.AddSection(ReportSectionKind::GroupFooter, "gfOnce", 300), "End", 0);
    r.Run();
    EXPECT_EQ(FindText(r, "Columns").size(), 1u);
    EXPECT_EQ(FindText(r, "Group").size(), 2u);
    EXPECT_EQ(FindText(r, "End of group").size(), 2u);
    ASSERT_EQ(FindText(r, "End").size(), 1u);
    // The outer footer closes after the inner one.
    EXPECT_GT(FindText(r, "End")[0].y, FindText(r, "End of group")[1].y);
    EXPECT_EQ(FindText(r, "A").size(), 2u);
}

TEST(ReportEngine, RunsSubReportsInTheOrderOfTheirTopsEachToItsEnd) {
    std::vector<std::string> log;
    ListReport master;
    master.tag = "M";
    master.items = {"m"};
    auto& detail = master.AddSection(ReportSectionKind::Detail, "Detail", 1000);
    auto& lower = detail.Add(ReportControlKind::SubReport, "srptLower");
    lower.Top = 600, lower.Width = 5000, lower.Height = 300;
    auto& upper = detail.Add(ReportControlKind::SubReport, "srptUpper");
    upper.Top = 100, upper.Width = 5000, upper.Height = 300;
    master.onStart = [&](ListReport&) {
        for (auto* c : {&lower, &upper}) {
            auto child = std::make_shared<ListReport>();
            child->tag = c->Name;
            child->log = &log;
            child->items = {c->Name + " 1", c->Name + " 2"};
            AddText(child->AddSection(ReportSectionKind::Detail, "Detail", 250), "txtItem", 0);
            // A sub-report's page bands take no room.
            AddLabel(child->AddSection(ReportSectionKind::PageHeader, "PageHeader", 2000), "Child header", 0);
            c->object = child;
        }
    };
    master.Run();
    ASSERT_GE(log.size(), 12u);
    EXPECT_EQ(log[0], "srptUpper DataInitialize");
    EXPECT_EQ(log[5], "srptUpper ReportEnd");
    EXPECT_EQ(log[6], "srptLower DataInitialize");
    EXPECT_EQ(log[11], "srptLower ReportEnd");
    EXPECT_TRUE(FindText(master, "Child header").empty());
    const double top = master.PageSetup.TopMargin;
    EXPECT_DOUBLE_EQ(FindText(master, "srptUpper 1")[0].y, top + 100);
    EXPECT_DOUBLE_EQ(FindText(master, "srptUpper 2")[0].y, top + 350);
    // The upper one grew by 200 (two lines of 250 in a box of 300), so the lower one moves by as much.
    EXPECT_DOUBLE_EQ(FindText(master, "srptLower 1")[0].y, top + 800);
}

TEST(ReportEngine, GrowthMovesOnlyTheControlsWhollyBelow) {
    ListReport r;
    std::string longText;
    for (int i = 0; i < 60; ++i) longText += "word ";
    r.items = {longText, "short"};
    auto& detail = r.AddSection(ReportSectionKind::Detail, "Detail", 700);
    AddText(detail, "txtItem", 0, 240, 0, 1500);
    AddLabel(detail, "Below", 300);
    AddLabel(detail, "Beside", 100, 2000);
    r.Run();
    const double top = r.PageSetup.TopMargin;
    const auto item = r.Pages().Item(0).Ops[0];
    const double grown = item.y2 - item.y1;
    ASSERT_GT(grown, 1000);
    EXPECT_DOUBLE_EQ(FindText(r, "Beside")[0].y, top + 100);
    EXPECT_DOUBLE_EQ(FindText(r, "Below")[0].y, top + 300 + grown - 240);
    // The band grew with it: the next record starts that much lower.
    EXPECT_DOUBLE_EQ(FindText(r, "short")[0].y, top + 700 + grown - 240);
}

TEST(ReportEngine, EachControlMovesByTheLargestGrowthOfThoseWhollyAboveIt) {
    // Boxes that end out of the order they start: the tall box grows a lot, the short one beside it a
    // little. What starts below the short box's end but above the tall one's moves by the short one's
    // growth only, what starts below both by the larger growth, and a box that starts beside the short one
    // does not move.
    ListReport r;
    std::string many, few;
    for (int i = 0; i < 40; ++i) many += "word ";
    for (int i = 0; i < 8; ++i) few += "word ";
    r.items = {"x"};
    auto& detail = r.AddSection(ReportSectionKind::Detail, "Detail", 3000);
    auto& tall = AddLabel(detail, "Tall", 0, 0, 1500);
    tall.Caption = many;
    tall.Height = 400;
    auto& shortBox = AddLabel(detail, "Short", 100, 2000, 1000);
    shortBox.Caption = few;
    shortBox.Height = 100;
    AddLabel(detail, "BelowShort", 300, 2000, 1000);
    AddLabel(detail, "Beside", 150, 4000, 1000);
    AddLabel(detail, "BelowBoth", 500);
    r.Run();
    const double top = r.PageSetup.TopMargin;
    // The drawn texts carry their wrapping as line breaks.
    auto growth = [&](const std::string& text, double height) {
        for (const auto& op : r.Pages().Item(0).Ops)
            if (op.kind == platform::ReportDrawOp::Kind::Text && Unwrapped(op.text) == text)
                return op.y2 - op.y1 - height;
        return 0.0;
    };
    const double tallGrowth = growth(many, 400), shortGrowth = growth(few, 100);
    ASSERT_GT(shortGrowth, 0);
    ASSERT_GT(tallGrowth, shortGrowth + 500);
    EXPECT_DOUBLE_EQ(FindText(r, "BelowShort")[0].y, top + 300 + shortGrowth);
    EXPECT_DOUBLE_EQ(FindText(r, "Beside")[0].y, top + 150);
    EXPECT_DOUBLE_EQ(FindText(r, "BelowBoth")[0].y, top + 500 + tallGrowth);
}

TEST(ReportEngine, PageBreaksAndBandsThatDoNotFitStartANewPage) {
    ListReport r;
    r.items = {"1", "2", "3"};
    auto& detail = r.AddSection(ReportSectionKind::Detail, "Detail", 5000);
    AddText(detail, "txtItem", 0);
    r.Run();
    // The body holds 15840 - 500 - 525 = 14815 twips: two bands of 5000 fit, the third moves on.
    ASSERT_EQ(r.Pages().Count(), 2);
    EXPECT_EQ(FindText(r, "3")[0].page, 1);
    EXPECT_DOUBLE_EQ(FindText(r, "3")[0].y, r.PageSetup.TopMargin);

    ListReport b;
    b.items = {"x"};
    auto& d2 = b.AddSection(ReportSectionKind::Detail, "Detail", 700);
    AddLabel(d2, "Before", 0);
    b.Section("Detail").Add(ReportControlKind::PageBreak, "pb").Top = 300;
    AddLabel(d2, "After", 400);
    b.Run();
    ASSERT_EQ(b.Pages().Count(), 2);
    EXPECT_EQ(FindText(b, "Before")[0].page, 0);
    EXPECT_EQ(FindText(b, "After")[0].page, 1);
    EXPECT_DOUBLE_EQ(FindText(b, "After")[0].y, b.PageSetup.TopMargin + 100);
}

TEST(ReportEngine, KeepsAGroupTogetherAndRepeatsItsHeaderWhenItContinues) {
    ListReport r;
    for (int i = 0; i < 2; ++i) r.items.push_back("B");
    for (int i = 0; i < 20; ++i) r.items.push_back("C");
    auto& gh = r.AddSection(ReportSectionKind::GroupHeader, "gh", 400);
    gh.GroupField = "Item";
    auto& head = gh.Add(ReportControlKind::TextBox, "txtGroup");
    head.DataField = "Item", head.Width = 1000, head.Height = 240;
    auto& detail = r.AddSection(ReportSectionKind::Detail, "Detail", 1000);
    AddLabel(detail, "row", 0);
    r.Run();
    // C's 20400 twips fit no page, so it starts where B ends and continues under its header again.
    const auto heads = FindText(r, "C");
    ASSERT_GE(heads.size(), 2u);
    EXPECT_EQ(heads[1].page, heads[0].page + 1);
    EXPECT_DOUBLE_EQ(heads[1].y, r.PageSetup.TopMargin);
    EXPECT_EQ(FindText(r, "B").size(), 1u);
}

TEST(ReportEngine, MovesAGroupThatFitsOnePageToTheNext) {
    ListReport r;
    for (int i = 0; i < 8; ++i) r.items.push_back("A");
    for (int i = 0; i < 8; ++i) r.items.push_back("B");
    auto& gh = r.AddSection(ReportSectionKind::GroupHeader, "gh", 400);
    gh.GroupField = "Item";
    auto& head = gh.Add(ReportControlKind::TextBox, "txtGroup");
    head.DataField = "Item", head.Width = 1000, head.Height = 240;
    AddLabel(r.AddSection(ReportSectionKind::Detail, "Detail", 1000), "row", 0);
    r.Run();
    // A takes 8400; B's 8400 would fit the 6415 left only in part, so it starts page 2 whole.
    ASSERT_EQ(r.Pages().Count(), 2);
    ASSERT_EQ(FindText(r, "B").size(), 1u);
    EXPECT_EQ(FindText(r, "B")[0].page, 1);
    EXPECT_DOUBLE_EQ(FindText(r, "B")[0].y, r.PageSetup.TopMargin);
}

TEST(ReportEngine, PrintsPageNumberAndCountInTheMastersFooter) {
    ListReport r;
    r.items = {"r1", "r2", "r3", "r4", "r5"};
    AddText(r.AddSection(ReportSectionKind::Detail, "Detail", 7000), "txtItem", 0);
    auto& footer = r.AddSection(ReportSectionKind::PageFooter, "PageFooter", 300);
    auto& number = footer.Add(ReportControlKind::PageNumber, "txtPage");
    number.Left = 9000, number.Width = 500, number.Height = 240;
    auto& count = footer.Add(ReportControlKind::PageCount, "txtCount");
    count.Left = 9600, count.Width = 500, count.Height = 240;
    r.Run();
    // The footer leaves a body of 14515 twips: two bands a page.
    ASSERT_EQ(r.Pages().Count(), 3);
    for (int p = 0; p < 3; ++p) {
        const auto hits = FindText(r, std::to_string(p + 1));
        bool numbered = false;
        for (const auto& h : hits)
            numbered = numbered || (h.page == p && h.y == 15840 - 525 - 300);
        EXPECT_TRUE(numbered) << "page " << p + 1;
    }
    EXPECT_EQ(FindText(r, "3").size(), 3u + 1u);  // the count on every page and the third one's number
    EXPECT_EQ(FindText(r, "r5")[0].page, 2);
}

TEST(ReportEngine, PagesInsertAtAPositionAndRunDropsAnEarlierRunsPages) {
    ListReport r;
    r.items = {"x"};
    AddText(r.AddSection(ReportSectionKind::Detail, "Detail", 300), "txtItem", 0);
    r.Run();
    platform::ReportPage extra;
    extra.Ops.push_back({});
    extra.Ops.back().text = "inserted";
    const int commits = r.Pages().Commits();
    r.Pages().Insert(0, extra);
    r.Pages().Insert(2, extra);
    r.Pages().Commit();
    EXPECT_EQ(r.Pages().Count(), 3);
    EXPECT_EQ(r.Pages().Item(0).Ops[0].text, "inserted");
    EXPECT_EQ(r.Pages().Item(2).Ops[0].text, "inserted");
    EXPECT_GT(r.Pages().Commits(), commits);
    EXPECT_THROW(r.Pages().Insert(5, extra), vb::VBError);
    EXPECT_THROW(r.Pages().Item(3), vb::VBError);
}

TEST(ReportEngine, ControlsAreFoundAddedAndRemovedByNameAndFieldsPrintAsText) {
    ListReport r;
    auto& detail = r.AddSection(ReportSectionKind::Detail, "Detail", 300);
    AddText(detail, "txtItem", 0);
    EXPECT_NE(r.Section("detail").Find("TXTITEM"), nullptr);
    detail.Remove("txtItem");
    EXPECT_EQ(detail.Find("txtItem"), nullptr);
    EXPECT_THROW(detail.Remove("txtItem"), vb::VBError);
    EXPECT_THROW(r.Section("nothing"), vb::VBError);

    r.AddField("Number");
    r.SetField("Number", 1.5);
    EXPECT_EQ(vb::CStr(r.Field("number")), "1.5");
    EXPECT_TRUE(r.Field("never added").IsEmpty());
    EXPECT_THROW(r.SetField("never added", 1.0), vb::VBError);
}

TEST(ReportEngine, ABreakAtASubReportsTopBreaksBeforeItWhateverTheOrderTheyWereAdded) {
    // Blank room above the break that the page cannot hold ends the page; it never makes a page of its own.
    for (const int gap : {0, 20000}) {
        ListReport r;
        r.items = {"x"};
        auto& detail = r.AddSection(ReportSectionKind::Detail, "Detail", 600);
        AddLabel(detail, "Above", 0);
        auto first = std::make_shared<ListReport>();
        first->items = {"first"};
        AddText(first->AddSection(ReportSectionKind::Detail, "Detail", 300), "txtItem", 0);
        auto second = std::make_shared<ListReport>();
        second->items = {"second"};
        AddText(second->AddSection(ReportSectionKind::Detail, "Detail", 300), "txtItem", 0);
        auto& a = detail.Add(ReportControlKind::SubReport, "srptFirst");
        a.Top = 300, a.Height = 10, a.Width = 3000, a.object = first;
        auto& b = detail.Add(ReportControlKind::SubReport, "srptSecond");
        b.Top = 400 + gap, b.Height = 10, b.Width = 3000, b.object = second;
        detail.Add(ReportControlKind::PageBreak, "pbSecond").Top = b.Top;
        r.Run();
        ASSERT_EQ(r.Pages().Count(), 2) << gap;
        EXPECT_EQ(FindText(r, "first")[0].page, 0);
        EXPECT_EQ(FindText(r, "second")[0].page, 1);
        EXPECT_DOUBLE_EQ(FindText(r, "second")[0].y, r.PageSetup.TopMargin);
    }
}

TEST(ReportEngine, SubReportsSideBySidePrintRowByRowLevelWithEachOtherAndBreakOnlyBetweenRows) {
    // Beside each other: a table of groups 800 high (header, two rows, footer) kept together, and charts of
    // one band 1000 high. Twenty of each make pages; a second run has two groups beside four charts.
    for (const int groups : {20, 2}) {
        const int charts = groups == 20 ? 20 : 4;
        ListReport r;
        r.items = {"m"};
        auto& detail = r.AddSection(ReportSectionKind::Detail, "Detail", 600);
        auto table = std::make_shared<ListReport>();
        for (int g = 0; g < groups; ++g) table->items.insert(table->items.end(), 2, "G" + std::to_string(g));
        auto& gh = table->AddSection(ReportSectionKind::GroupHeader, "GroupHeader1", 300);
        gh.GroupField = "Item";
        AddText(gh, "txtGroup", 0, 240, 0, 1500);
        AddLabel(table->AddSection(ReportSectionKind::Detail, "Detail", 200), "row", 0, 0, 1500);
        table->AddSection(ReportSectionKind::GroupFooter, "GroupFooter1", 100);
        auto chart = std::make_shared<ListReport>();
        for (int c = 0; c < charts; ++c) chart->items.push_back("C" + std::to_string(c));
        AddText(chart->AddSection(ReportSectionKind::Detail, "Detail", 1000), "txtItem", 0, 240, 0, 1500);
        auto& left = detail.Add(ReportControlKind::SubReport, "srptTable");
        left.Top = 100, left.Width = 2000, left.Height = 300, left.object = table;
        auto& right = detail.Add(ReportControlKind::SubReport, "srptChart");
        right.Top = 100, right.Left = 4000, right.Width = 2000, right.Height = 300, right.object = chart;
        AddLabel(detail, "Below", 500);
        r.Run();

        const double top = r.PageSetup.TopMargin;
        const double bodyBottom = r.PageSetup.PaperHeight - r.PageSetup.BottomMargin;
        EngineTextHit previous{0, top + 100 - 1000};
        for (int k = 0; k < std::max(groups, charts); ++k) {
            SCOPED_TRACE(std::to_string(groups) + " groups, row " + std::to_string(k));
            const auto c = FindText(r, "C" + std::to_string(k));
            ASSERT_EQ(c.size(), 1u);
            // Rows follow each other at the tallest unit's height, and a row that does not fit starts a page.
            if (c[0].page == previous.page) {
                EXPECT_DOUBLE_EQ(c[0].y, previous.y + 1000);
            } else {
                EXPECT_EQ(c[0].page, previous.page + 1);
                EXPECT_DOUBLE_EQ(c[0].y, top);
                EXPECT_GT(previous.y + 2000, bodyBottom);
            }
            if (k < groups) {
                const auto g = FindText(r, "G" + std::to_string(k));
                ASSERT_EQ(g.size(), 1u);
                EXPECT_EQ(g[0].page, c[0].page);
                EXPECT_DOUBLE_EQ(g[0].y, c[0].y);
            }
            previous = c[0];
        }
        // Each column at its own left edge; what lies below moves by the row's whole height.
        for (const auto& op : r.Pages().Item(0).Ops) {
            if (op.text == "G0") {
                EXPECT_DOUBLE_EQ(op.x1, r.PageSetup.LeftMargin);
            }
            if (op.text == "C0") {
                EXPECT_DOUBLE_EQ(op.x1, r.PageSetup.LeftMargin + 4000);
            }
        }
        const auto below = FindText(r, "Below");
        ASSERT_EQ(below.size(), 1u);
        if (groups == 2) {
            EXPECT_DOUBLE_EQ(below[0].y, top + 100 + 4 * 1000 + 100);
        }
        EXPECT_EQ(r.Pages().Count(), groups == 20 ? 2 : 1);
    }
}

TEST(ReportEngine, AFailedRunTellsTheReportAndSkipsItsEnd) {
    std::vector<std::string> log;
    struct Failing : ListReport {
        bool failed = false;
        void ReportFailed() override { failed = true; }
    } r;
    r.items = {"a"};
    r.log = &log;
    r.onStart = [](ListReport&) { throw vb::VBError(5, "forced"); };
    AddText(r.AddSection(ReportSectionKind::Detail, "Detail", 300), "txtItem", 0);
    EXPECT_THROW(r.Run(), vb::VBError);
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(std::count(log.begin(), log.end(), "R ReportEnd"), 0);
}

namespace {

// A report whose record step restyles a run-time cell, as the crosspoint tables do: record "b" turns the
// cell red and bold, "d" back to black; "c" sets nothing.
class RestylingReport : public ListReport {
protected:
    void DataInitialize() override {
        ListReport::DataInitialize();
        auto& cell = Section("Detail").Add("DDActiveReports.Field", "CellItem");
        cell.DataField = "Item";
        cell.Width = 1000, cell.Height = 300;
    }
    void FetchData(bool& eof) override {
        ListReport::FetchData(eof);
        if (eof) return;
        auto& cell = *Section("Detail").Find("CellItem");
        const std::string item = vb::CStr(Field("Item"));
        if (item == "b") cell.ForeColor = 0x0000FF, cell.Font.Bold = true;
        if (item == "d") cell.ForeColor = 0x000000, cell.Font.Bold = false;
    }
};

const platform::ReportDrawOp* DrawnText(const ActiveReport& r, const std::string& text) {
    for (int p = 0; p < r.Pages().Count(); ++p)
        for (const auto& op : r.Pages().Item(p).Ops)
            if (op.kind == platform::ReportDrawOp::Kind::Text && op.text == text) return &op;
    return nullptr;
}

} // namespace

TEST(ReportEngine, ControlsAddedAtRunTimeByClassNameKeepTheLookARecordStepGaveThemUntilSetAgain) {
    RestylingReport r;
    r.items = {"a", "b", "c", "d"};
    r.AddSection(ReportSectionKind::Detail, "Detail", 300);
    r.Run();
    struct Look {
        const char* Item;
        std::uint32_t Color;
        bool Bold;
    };
    for (const Look& l : {Look{"a", 0x000000, false}, Look{"b", 0x0000FF, true}, Look{"c", 0x0000FF, true},
                          Look{"d", 0x000000, false}}) {
        const auto* op = DrawnText(r, l.Item);
        ASSERT_NE(op, nullptr) << l.Item;
        EXPECT_EQ(op->color, l.Color) << l.Item;
        EXPECT_EQ(op->font.Bold, l.Bold) << l.Item;
    }

    ReportSection& s = r.Section("Detail");
    EXPECT_EQ(s.Add("ddactivereports.label", "lblRunTime").Kind, ReportControlKind::Label);
    EXPECT_EQ(s.Find("CellItem")->Kind, ReportControlKind::TextBox);
    EXPECT_THROW(s.Add("DDActiveReports.Shape", "shpNothing"), vb::VBError);
    EXPECT_EQ(s.Find("shpNothing"), nullptr);
}

TEST(ReportEngine, TextSitsAtTheTopMiddleOrBottomOfItsBoxWhichMayShrinkToIt) {
    // One line of Arial 8 is about 185 twips high: in a box of 600 it starts 0, about 207 or about 415 down.
    struct Case {
        int Vertical;
        bool Shrinks;
        double DropFrom, DropTo;  // where the text starts below the box's top
        double BandFrom, BandTo;  // where the next record starts
    };
    for (const Case& c : {Case{0, false, 0, 0, 600, 600}, Case{1, false, 180, 230, 600, 600},
                          Case{2, false, 360, 460, 600, 600}, Case{0, true, 0, 0, 150, 260}}) {
        SCOPED_TRACE(std::to_string(c.Vertical) + (c.Shrinks ? " shrinking" : ""));
        ListReport r;
        r.items = {"first", "second"};
        auto& cell = AddText(r.AddSection(ReportSectionKind::Detail, "Detail", 0), "txtItem", 0, 600);
        cell.VerticalAlignment = c.Vertical;
        cell.CanShrink = c.Shrinks;
        r.Run();
        const auto* first = DrawnText(r, "first");
        const auto* second = DrawnText(r, "second");
        ASSERT_TRUE(first && second);
        const double top = r.PageSetup.TopMargin;
        EXPECT_GE(first->y1 - top, c.DropFrom);
        EXPECT_LE(first->y1 - top, c.DropTo);
        const double secondBox = second->y1 - (first->y1 - top);
        EXPECT_GE(secondBox - top, c.BandFrom);
        EXPECT_LE(secondBox - top, c.BandTo);
    }
    // An empty box that may shrink takes no room at all.
    ListReport r;
    r.items = {"", "after"};
    auto& cell = AddText(r.AddSection(ReportSectionKind::Detail, "Detail", 0), "txtItem", 0, 600);
    cell.CanShrink = true;
    r.Run();
    ASSERT_NE(DrawnText(r, "after"), nullptr);
    EXPECT_DOUBLE_EQ(DrawnText(r, "after")->y1, r.PageSetup.TopMargin);
}

TEST(ReportEngine, ABoxOfOneLinePrintsLineBreaksAsBlanks) {
    for (const bool multiLine : {true, false}) {
        ListReport r;
        r.items = {"one\rtwo\r\nthree\nfour"};
        auto& cell = AddText(r.AddSection(ReportSectionKind::Detail, "Detail", 300), "txtItem", 0, 240, 0, 9000);
        cell.MultiLine = multiLine;
        r.Run();
        const auto& op = r.Pages().Item(0).Ops[0];
        EXPECT_EQ(op.text, multiLine ? "one\ntwo\nthree\nfour" : "one two three four");
        EXPECT_EQ(r.GrownHeight(cell) > 600, multiLine) << "grows to four lines only when multi-line";
    }
}

TEST(ReportEngine, ATextTooWideForItsBoxStepsDownInTypeAndBreaksAWordOnlyWhenNoSizeHoldsIt) {
    // Boxes of the narrow matrix columns (Arial Narrow 7, 420 wide): one of one line's height, boxes that
    // hold two lines at smaller type, one that holds two at its own.
    struct Case {
        const char* Text;
        int Height;
        bool Smaller;   // prints in smaller type
        int Lines;      // on this many lines (0: more than one)
        bool Broken;    // a word broken inside
    };
    for (const Case& c : {Case{"fits in", 240, false, 1, false}, Case{"Outputs 12", 150, true, 1, false},
                          Case{"Reference 1", 240, true, 2, false}, Case{"Out 1 Out 2", 480, false, 2, false},
                          Case{"7J4SczPAVWoyQ2jJ4SczPAVWoyQ2", 240, true, 0, true}}) {
        SCOPED_TRACE(c.Text);
        ListReport r;
        r.items = {c.Text};
        auto& cell = AddText(r.AddSection(ReportSectionKind::Detail, "Detail", 300), "txtItem", 0, c.Height, 0, 420);
        cell.Font.Name = "Arial Narrow";
        cell.Font.Size = 7;
        r.Run();
        ASSERT_EQ(r.Pages().Item(0).Ops.size(), 1u);
        const auto& op = r.Pages().Item(0).Ops[0];
        EXPECT_EQ(op.font.Size < 7, c.Smaller) << op.font.Size;
        EXPECT_GE(op.font.Size, c.Broken ? 5 : 4);
        const auto lines = std::count(op.text.begin(), op.text.end(), '\n') + 1;
        if (c.Lines > 0) EXPECT_EQ(lines, c.Lines) << op.text;
        else EXPECT_GT(lines, 1) << op.text;
        // Nothing of the text is lost: a line wraps at a blank, and only a word no size holds breaks inside.
        std::string joined;
        for (char ch : op.text)
            if (ch != '\n') joined += ch;
        EXPECT_EQ(c.Broken ? joined : Unwrapped(op.text), c.Text) << op.text;
        EXPECT_EQ(op.y2 - op.y1 > c.Height, c.Broken) << "only the broken word's lines grow the box";
    }
}

TEST(ReportEngine, ACellsTextKeepsAMarginInsideItsSidesAndAPlainTextNone) {
    // A framed, a filled and a plain box, left-, right- and centre-aligned: the cells draw their text inside
    // margins, the plain box from its edges; a middle text stands in the middle of its box either way.
    struct Case {
        bool Framed, Filled;
        int Alignment, Vertical;
    };
    for (const Case& c : {Case{true, false, 0, 0}, Case{false, true, 1, 0}, Case{true, true, 2, 1},
                          Case{false, false, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.Framed) + std::to_string(c.Filled) + std::to_string(c.Alignment));
        ListReport r;
        r.items = {"Gain"};
        auto& cell = AddText(r.AddSection(ReportSectionKind::Detail, "Detail", 300), "txtItem", 0, 270, 0, 900);
        if (c.Framed) cell.BorderLeft = cell.BorderTop = cell.BorderRight = cell.BorderBottom = 1;
        cell.BackStyle = c.Filled ? 1 : 0;
        cell.Alignment = c.Alignment;
        cell.VerticalAlignment = c.Vertical;
        r.Run();
        const auto* op = DrawnText(r, "Gain");
        ASSERT_NE(op, nullptr);
        const bool cellBox = c.Framed || c.Filled;
        EXPECT_EQ(op->padLeft >= 30 && op->padRight >= 30, cellBox) << op->padLeft << " " << op->padRight;
        EXPECT_EQ(op->padLeft, op->padRight);
        if (c.Vertical == 1) {
            EXPECT_EQ(op->padTop, 0);
            EXPECT_NEAR(op->y1 - r.PageSetup.TopMargin, (270 - 185) / 2.0, 10);
        } else {
            EXPECT_EQ(op->padTop >= 30, cellBox) << op->padTop;
        }
    }
    // The layouts' captions with a leading blank (" Gain") keep it: it stands for part of the left margin.
    ListReport r;
    r.items = {" Gain"};
    auto& cell = AddText(r.AddSection(ReportSectionKind::Detail, "Detail", 300), "txtItem", 0, 270, 0, 900);
    cell.BorderLeft = 1;
    r.Run();
    const auto* op = DrawnText(r, " Gain");
    ASSERT_NE(op, nullptr);
    EXPECT_GT(op->padLeft, 0);
    EXPECT_LT(op->padLeft, op->padRight);
}
