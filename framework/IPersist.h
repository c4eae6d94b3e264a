#pragma once
// Keeps the persistent attributes (CAttribute::kPersistant) of one document in the per-user settings store,
// so that they survive from one run to the next. A value lives under the program's product name, the owner's
// instance name as section and the attribute's name as key, and is stored as text.
//
// The owner calls Load once after its attributes exist and Save when it is destroyed. Load writes the stored
// text, or the default's text when nothing is stored, straight into each attribute: this is a start-up value,
// not a change, so the data source raises nothing, bound controls are not refreshed and Dirty stays as it was.
// Values therefore come back as texts ("5", "True"); whoever uses them converts.
//
// The first error of a pass (a value without a text form, a settings file that cannot be written) ends that
// pass: what was handled before it stays, the rest is left as it was, and only the log hears of it.
//
// Create, Destroy, Load and Save are names that documents and views have too, so a class that derives from
// IPersist as well would find them ambiguous: the public members are not virtual, and a class that persists
// in its own way (the main window keeps its placement) overrides the IPersist_<name> hooks.

class IDocument;

class IPersist {
public:
    IPersist();
    virtual ~IPersist();
    IPersist(const IPersist&) = delete;
    IPersist& operator=(const IPersist&) = delete;

    void Load() { IPersist_Load(); }
    void Save() { IPersist_Save(); }
    // Remembers the owner (not owned: the owner holds its IPersist).
    void Create(IDocument* owner) { IPersist_Create(owner); }
    void Destroy() { IPersist_Destroy(); }

    IDocument* Owner() const { return mOwner; }

protected:
    virtual void IPersist_Load();
    virtual void IPersist_Save();
    virtual void IPersist_Create(IDocument* owner);
    virtual void IPersist_Destroy();

private:
    IDocument* mOwner = nullptr;
};
