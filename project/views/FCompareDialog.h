#pragma once
// The window "Compare Results": for a document and every document below it, each setting whose compared
// value differs from its current one, in a grid of five columns (chain, device, parameter, current value,
// compared value), and the same list saved as text. A snapshot: notifications are ignored. The chain's
// settings caches, when given, add the baud-rate and flow-control rows of the devices.

#include <string>
#include <vector>

#include "framework/ICompareResultsView.h"
#include "framework/ViewForm.h"

class CSettingsCache;
class IDocument;

namespace platform {
class CommandButton;
class HierarchicalFlexGrid;
} // namespace platform

class FCompareDialog : public ViewForm, public ICompareResultsView {
    Q_OBJECT

public:
    explicit FCompareDialog(QWidget* parent = nullptr);

    // The document at the top of the listing (not the view's own document, which is the application).
    std::shared_ptr<IDocument> ListedDocument() const { return mListed; }
    void SetListedDocument(const std::shared_ptr<IDocument>& document) { mListed = document; }
    // The two settings caches of one chain of the compare (the device's answers and the document's values of
    // speed and flow control), copied: the window outlives the transfer that filled them. A device's speed and
    // flow rows come from the caches of its own chain only, so that two chains with devices of the same
    // address keep their rows apart. A chain given without both caches adds no rows.
    void AddChainCaches(const std::string& chainKey, const CSettingsCache* settings, const CSettingsCache* compare);
    const std::string& LocalName() const { return mLocalName; }
    void SetLocalName(const std::string& name) override;
    const std::string& RemoteName() const { return mRemoteName; }
    void SetRemoteName(const std::string& name) override;
    // Adds the rows of the document (nullptr: the one set before) and of everything below it.
    void DisplayDocument(const std::shared_ptr<IDocument>& document) override;

    // Shown modeless, owned by the main window.
    void Show(const std::string& index) override;
    void Update(const std::shared_ptr<IDocument>& source, const std::string& name, const vb::Variant& value) override;
    void Create(const std::shared_ptr<IDocument>& document, const std::shared_ptr<CViewTemplate>& viewTemplate,
                const std::shared_ptr<CDocViewFactory>& factory, IView* implementer = nullptr) override;

    // The text file of the listed document as it is now.
    std::string ResultsText();
    // Writes it through an atomic save; on failure the user is told which file and why, and no file is left.
    bool SaveResults(const std::string& fileName);

    // The name padded to 35 characters, the current value to 20 and the comparison to 20, each followed by
    // at least one space.
    static std::string FormatResultLine(const std::string& name, const std::string& current,
                                        const std::string& comparison);
    // "0" Off, "1" On, anything else as it stands.
    static std::string FlowControlText(const std::string& value);

    platform::HierarchicalFlexGrid* msfResults;
    platform::CommandButton* cmdSave;
    platform::CommandButton* cmdClose;

private:
    struct CacheEntry {
        std::string Address, Kind, Value;
    };
    struct ChainCaches {
        std::string Chain;  // the chain's document key
        std::vector<CacheEntry> Settings, Compare;
    };
    struct Row {
        std::string Parameter, Current, Comparison;
        bool Continued = false;  // a further line of the same attribute
    };

    void Form_Load();
    void Form_Resize();
    // Widens the window, before it shows, for the widest text of any column.
    void FitToColumns();
    // The columns' share of the grid's inside, and what each needs: its widest text with the cell's margins.
    void ArrangeColumns();
    std::vector<double> ColumnNeeds() const;
    void Form_KeyDown(int& keyCode, int shift);
    void cmdSave_Click();

    // The rows of one document's own selected attributes and, for a device, its cache rows; empty for a
    // document that lists nothing. kind: 0 none, 1 project, 2 chain, 3 device.
    static int KindOf(IDocument* document);
    std::vector<Row> RowsOf(IDocument* document, int kind) const;
    void ListDifferences(const std::shared_ptr<IDocument>& document);
    void WriteDifferences(const std::shared_ptr<IDocument>& document, std::string& out);
    void AddResultRow(const std::vector<std::string>& texts);
    static std::vector<CacheEntry> Snapshot(const CSettingsCache& cache);

    std::shared_ptr<IDocument> mListed;
    std::string mLocalName = "Current";
    std::string mRemoteName = "Comparison";
    bool mGridReady = false;
    std::vector<ChainCaches> mChainCaches;
};
