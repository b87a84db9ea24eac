/*
 * Holds one form with its file name and keeps its edits as undo steps made of text differences.
 * Edits run inside Change or ChangeWithin and call Modified; when the outermost one ends, the form
 * is written as text, compared with FState and pushed as a delta, which undo and redo later apply
 * to FState and read back. FState must stay the form's text between edits, and FBlocks, the places
 * of the components' blocks in it, must be adjusted or forgotten with it. Edits of a few
 * components handle just their blocks, with the whole form as fallback.
 */
#include "designer/Document.h"

#include "designer/DesignRoot.h"
#include "designer/Placement.h"
#include "designer/TextDelta.h"
#include "designer/ValueCopy.h"
#include "host/data/SQLiteDataSet.h"
#include "host/rtl/FileChecks.h"
#include "host/vcl/ClassRegistry.h"
#include "host/vcl/Collections.h"
#include "host/vcl/FormReader.h"
#include "host/vcl/FormWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

// One undo step: what changed in the form's text, applied to the text the
// document holds now.
class TDesignDocument::TFormStateCommand : public QUndoCommand {
public:
    TFormStateCommand(TDesignDocument& document, TTextDelta delta) : FDocument(document), FDelta(std::move(delta)) {}
    void undo() override { FDocument.Apply(FDelta, true); }
    void redo() override
    {
        // The change itself has already been made when the step is recorded.
        if (std::exchange(FFirst, false)) return;
        FDocument.Apply(FDelta, false);
    }

private:
    TDesignDocument& FDocument;
    TTextDelta FDelta;
    // QUndoStack::push calls redo() at once, so the first call must do nothing; applying the delta
    // then would change a text that already has it.
    bool FFirst = true;
};

namespace {
// 256 shifted by 20 bits is 268,435,456 bytes; Open refuses larger files before reading them.
constexpr qint64 MaxFormFileSize = qint64(256) << 20;
// Qt accepts a limit only while the stack is empty, and drops the oldest steps beyond it.
constexpr int UndoLimit = 1000;
// How far a pasted copy moves from the component it would cover: a grid step.
constexpr int PasteStep = 8;

String SystemReason(int error, const QFileDevice& file)
{
    // Callers set errno to 0 before the operation, so a value other than 0 here comes from that
    // operation and not from an earlier one; with 0 the device's own text is used.
    return error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : file.errorString();
}

std::vector<TComponent*> InFormOrder(std::vector<TComponent*> components)
{
    // Sorts its own copy, so the caller's order stays as it was; Align, for one, depends on which
    // component comes first.
    std::sort(components.begin(), components.end(),
              [](const TComponent* a, const TComponent* b) { return a->ComponentIndex() < b->ComponentIndex(); });
    return components;
}

// The folder the form really lies in, also when it is opened or saved
// through a link: relative database names are found from there.
String RealFolderOf(const String& fileName)
{
    const QFileInfo info(fileName);
    // A link /a/form to /b/form gives /b. A file not yet written has no canonical path, so its
    // folder is resolved instead, and if that does not exist either the plain absolute path is
    // used.
    if (info.exists()) return QFileInfo(info.canonicalFilePath()).absolutePath();
    const String folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? info.absolutePath() : folder;
}

void SetDataBaseFolder(TComponent* root, const String& folder)
{
    // Changes only where names are looked up from, not the names: a relative DatabaseName means
    // another file afterwards. RebaseDataBaseNames is the one that keeps the file the same.
    for (int i = 0; i < root->ComponentCount(); ++i)
        if (auto* dataSet = ObjectAs<TSQLiteDataSet>(root->Components(i))) dataSet->BaseDirectory = folder;
}

// Where database files named relative to the form are found from.
String FormFolder(const String& fileName) { return fileName.isEmpty() ? QDir::currentPath() : RealFolderOf(fileName); }

// Database files named relative to the form are found next to it.
void SetDataBaseDirectory(TComponent* root, const String& fileName)
{
    // A form without a file leaves the folders as they are.
    if (!fileName.isEmpty()) SetDataBaseFolder(root, RealFolderOf(fileName));
}

// The folder undo texts name relative database files from: the same for
// every form file, so a text names the same files wherever the form is
// saved next.
const String HistoryFolder = QStringLiteral("/");

} // namespace

TDesignDocument::TDataBaseNames TDesignDocument::RebaseDataBaseNames(TComponent* root, const String& folder)
{
    std::vector<TComponent*> dataSets;
    for (int i = 0; i < root->ComponentCount(); ++i)
        if (ObjectAs<TSQLiteDataSet>(root->Components(i))) dataSets.push_back(root->Components(i));
    return RebaseDataBaseNames(dataSets, folder);
}

TDesignDocument::TDataBaseNames TDesignDocument::RebaseDataBaseNames(const std::vector<TComponent*>& components,
                                                                     const String& folder)
{
    // The values before the change, for RestoreDataBaseNames. They hold plain pointers, so the
    // data sets must outlive the list.
    TDataBaseNames previous;
    // Data sets of a form mostly name the same few files: each worked out once.
    QHash<std::pair<String, String>, String> rebased;
    const QDir to(folder);
    for (TComponent* component : components) {
        auto* dataSet = ObjectAs<TSQLiteDataSet>(component);
        if (!dataSet) continue;
        previous.push_back({dataSet, dataSet->DatabaseName, dataSet->BaseDirectory});
        // With base /home/a, the name "data.db" becomes "home/a/data.db" for the folder "/", and
        // turns back into "data.db" for /home/a. Empty and absolute names stay as they are.
        if (!dataSet->DatabaseName.isEmpty() && QDir::isRelativePath(dataSet->DatabaseName)) {
            // The base folder is part of the key because the same relative name means different
            // files from different folders.
            const std::pair<String, String> key(dataSet->BaseDirectory, dataSet->DatabaseName);
            auto it = rebased.find(key);
            if (it == rebased.end()) {
                const QDir from(dataSet->BaseDirectory.isEmpty() ? QDir::currentPath() : dataSet->BaseDirectory);
                it = rebased.insert(key, to.relativeFilePath(from.absoluteFilePath(dataSet->DatabaseName)));
            }
            dataSet->DatabaseName = *it;
        }
        // Set for absolute and empty names too, so that all the given data sets share one base
        // afterwards.
        dataSet->BaseDirectory = folder;
    }
    return previous;
}

void TDesignDocument::RestoreDataBaseNames(const TDataBaseNames& names)
{
    for (const TDataBaseName& n : names) {
        n.DataSet->DatabaseName = n.DatabaseName;
        n.DataSet->BaseDirectory = n.BaseDirectory;
    }
}

// While it lives, the components' relative database names are relative to
// the history's folder, as the undo texts hold them.
class TDesignDocument::THistoryNames {
public:
    explicit THistoryNames(TComponent* root) : FNames(RebaseDataBaseNames(root, HistoryFolder)) {}
    explicit THistoryNames(const std::vector<TComponent*>& components)
        : FNames(RebaseDataBaseNames(components, HistoryFolder))
    {
    }
    // Puts the names back on every way out, also when writing the text throws.
    ~THistoryNames() { RestoreDataBaseNames(FNames); }
    THistoryNames(const THistoryNames&) = delete;
    THistoryNames& operator=(const THistoryNames&) = delete;

private:
    TDataBaseNames FNames;
};

QByteArray TDesignDocument::HistoryText(TComponent* root)
{
    // Must live until the text is written: the return value is made before the destructor puts the
    // form's own names back.
    const THistoryNames history(root);
    return WriteComponent(root);
}

TOwned<TComponent> TDesignDocument::ReadHistoryText(const QByteArray& text, const String& source,
                                                    const String& fileName)
{
    TOwned<TComponent> root = ReadRootComponent(text, source);
    // The text's names are relative to the history's folder, so the base must say so before they
    // are rebased to the form's folder. Without this step they would be worked out from whatever
    // base the reader left.
    SetDataBaseFolder(root.get(), HistoryFolder);
    RebaseDataBaseNames(root.get(), FormFolder(fileName));
    return root;
}

TDesignDocument::TDesignDocument()
{
    // Steps are small, but a day's session makes many.
    FUndo.setUndoLimit(UndoLimit);
    New();
}

TDesignDocument::~TDesignDocument() = default;

void TDesignDocument::ReplaceRoot(TOwned<TComponent> root)
{
    // Whoever shows the old form lets go of it before it is freed.
    TOwned<TComponent> old = std::move(FRoot);
    // The new root is in place before the handler runs, while the old one stays alive in the local
    // variable until the handler returns.
    FRoot = std::move(root);
    if (OnFormReplaced) OnFormReplaced();
}

void TDesignDocument::Replace(TOwned<TComponent> root, const String& fileName)
{
    FFileName = fileName;
    // Recorded deltas fit only the text they were made from, so they cannot outlive the form they
    // belong to.
    FUndo.clear();
    FUnrecordedChange = false;
    // Written from the new form before it is installed. Its data sets must already have their base
    // folder, or relative names would be resolved from the wrong place.
    FState = HistoryText(root.get());
    FBlocks.Forget();
    ReplaceRoot(std::move(root));
}

void TDesignDocument::Restore(const QByteArray& state)
{
    // Read before anything is changed: text that cannot be read throws here and leaves the form,
    // FState and FBlocks as they were.
    TOwned<TComponent> root = ReadHistoryText(state, FFileName, FFileName);
    FState = state;
    FBlocks.Forget();
    // Modified returns at once while this is set, so whatever the handlers touch while taking up
    // the new form becomes no new step.
    const QScopedValueRollback restoring(FRestoring, true);
    ReplaceRoot(std::move(root));
}

void TDesignDocument::Apply(const TTextDelta& step, bool back)
{
    // Both directions start from FState, so steps must be applied in the stack's order.
    const QByteArray state = back ? step.Before(FState) : step.After(FState);
    {
        const QScopedValueRollback restoring(FRestoring, true);
        if (RestoreBlocks(state, step.ChangesOn(back))) return;
    }
    // What was given to components before a block could not be is read again with the rest.
    Restore(state);
}

bool TDesignDocument::RestoreBlocks(const QByteArray& state, const std::vector<TTextDelta::TChange>& changes)
{
    // Finds the blocks again only when they are not known for the current number of components. A
    // false result anywhere in this method leaves FState untouched, and Apply then reads the whole
    // form.
    if (!FBlocks.KnownFor(FRoot->ComponentCount()) && !FBlocks.Find(FState, FRoot->ComponentCount())) return false;
    // Each change inside one component's block, between its first line and its "end".
    constexpr qsizetype EndLine = sizeof("  end\n") - 1;
    std::vector<std::pair<int, qsizetype>> grown;
    for (const TTextDelta::TChange& change : changes) {
        const int index = FBlocks.IndexAt(change.At);
        if (index < 0) return false;
        // A change that reaches the first line may alter the name, class or place, and one that
        // reaches the closing line may add or remove a component. Neither can be done by copying
        // values, so both are left to the full read.
        const qsizetype body = FState.indexOf('\n', FBlocks.Start(index)) + 1;
        if (change.At < body || change.At + change.Length > FBlocks.End(index) - EndLine) return false;
        const qsizetype growth = change.NewLength - change.Length;
        // Several changes in one block are added up, so the component is read once. For example,
        // +4 and -1 in the same block give a growth of 3.
        if (!grown.empty() && grown.back().first == index)
            grown.back().second += growth;
        else
            grown.emplace_back(index, growth);
    }
    qsizetype shift = 0;
    for (const auto& [index, growth] : grown) {
        // FBlocks still describes the old text, so the growth of earlier blocks is added to find
        // the place in the new one. If a block at 40 to 100 grows by 5, an unchanged-size block at
        // 160 to 200 is taken from 165, with length 40.
        const qsizetype start = FBlocks.Start(index) + shift;
        const qsizetype length = FBlocks.End(index) - FBlocks.Start(index) + growth;
        if (!RestoreComponent(FRoot->Components(index), state.mid(start, length))) return false;
        shift += growth;
    }
    // Only after every block has been restored do the text and the block places move on, and they
    // do so together.
    FState = state;
    FBlocks.Grew(grown);
    return true;
}

bool TDesignDocument::RestoreComponent(TComponent* component, const QByteArray& block)
{
    // The block read as a new component beside it (under a name of its own),
    // whose values it then takes.
    std::vector<TComponent*> read;
    try {
        read = ReadComponentsInto(FRoot.get(), block, FFileName);
    } catch (const Exception&) {
        return false;
    }
    // Owned from here on, so the helper components leave the form on every return, including the
    // one for a block that holds more than one component or another shape.
    std::vector<TOwned<TComponent>> owned;
    for (TComponent* c : read) owned.emplace_back(c);
    if (owned.size() != 1 || !SameShape(*owned.front(), *component)) return false;
    try {
        // The flag stays set while values are copied, and both the normal path and the handler
        // must clear it. Loaded runs last, when the values and the database folder are final.
        component->SetLoading(true);
        CopyValues(*owned.front(), *component);
        component->DesignLeft = owned.front()->DesignLeft;
        component->DesignTop = owned.front()->DesignTop;
        component->SetLoading(false);
        owned.clear();
        // The text names database files from the history's folder.
        if (auto* dataSet = ObjectAs<TSQLiteDataSet>(component)) dataSet->BaseDirectory = HistoryFolder;
        RebaseDataBaseNames(std::vector<TComponent*>{component}, FormFolder(FFileName));
        component->Loaded();
    } catch (const Exception&) {
        // A value its setter refuses: the whole form is read again instead.
        component->SetLoading(false);
        // The component may be half copied now; the caller's full read replaces it along with the
        // rest of the form.
        return false;
    }
    // Exactly what the step's text holds, or the whole form is read again.
    const THistoryNames history(std::vector<TComponent*>{component});
    return WriteChildBlock(FRoot.get(), component) == block;
}

void TDesignDocument::RecordChange()
{
    // A named scope is tried first; false means that nothing was recorded and the whole form has
    // to be compared.
    if (!FScope.empty() && RecordWithin()) return;
    QByteArray state = HistoryText(FRoot.get());
    if (state == FState) {
        // Changed in a way the form file does not keep.
        FUnrecordedChange = true;
        return;
    }
    // The delta needs the old FState, so it is made and pushed before the new text is moved in.
    FUndo.push(new TFormStateCommand(*this, TTextDelta::Between(FState, state)));
    FState = std::move(state);
    FBlocks.Forget();
}

bool TDesignDocument::RecordWithin()
{
    // Returns false without having changed anything when the blocks cannot be used, and true when
    // the change has been dealt with, even if the text turned out the same.
    if (!FBlocks.KnownFor(FRoot->ComponentCount()) && !FBlocks.Find(FState, FRoot->ComponentCount())) return false;
    // The components by their place in the form, each once.
    const QSet<const TComponent*> scope(FScope.begin(), FScope.end());
    std::vector<std::pair<int, TComponent*>> changed;
    for (int i = 0; i < FRoot->ComponentCount(); ++i)
        if (scope.contains(FRoot->Components(i))) changed.emplace_back(i, FRoot->Components(i));
    // The set drops duplicates, so a difference in size means that something in the scope is no
    // direct component of the form. A scope of the root and one button finds 1 of 2, and the whole
    // form is written instead.
    if (changed.size() != size_t(scope.size())) return false;
    std::vector<TComponent*> components;
    for (const auto& [index, component] : changed) components.push_back(component);
    std::vector<QByteArray> blocks;
    {
        const THistoryNames history(components);
        for (TComponent* component : components) blocks.push_back(WriteChildBlock(FRoot.get(), component));
    }
    // Each block must be its component's as the text holds it: the same
    // first line (kind, name, class and place).
    const auto firstLine = [](QByteArrayView block) { return block.first(block.indexOf('\n') + 1); };
    // A renamed component or one with a new place fails here, since other parts of the form's text
    // may have changed with it.
    for (size_t k = 0; k < changed.size(); ++k)
        if (firstLine(FBlocks.Of(FState, changed[k].first)) != firstLine(blocks[k])) return false;
    QByteArray state;
    state.reserve(FState.size() + 4096);
    std::vector<std::pair<qsizetype, TTextDelta>> pieces;
    std::vector<std::pair<int, qsizetype>> grown;
    qsizetype from = 0;
    for (size_t k = 0; k < changed.size(); ++k) {
        const int index = changed[k].first;
        const QByteArrayView old = FBlocks.Of(FState, index);
        // Copies the unchanged text up to the block, then the new block. With blocks at 100 to 150
        // and 300 to 340, it takes 0 to 100, the first block, 150 to 300, the second block, and
        // the rest from 340 after the loop. This needs the blocks in rising order, which the walk
        // by index gives.
        state.append(QByteArrayView(FState).sliced(from, FBlocks.Start(index) - from)).append(blocks[k]);
        // The offset is the block's place in the old text, not in the one being built.
        pieces.emplace_back(FBlocks.Start(index), TTextDelta::Between(old.toByteArray(), blocks[k]));
        grown.emplace_back(index, blocks[k].size() - old.size());
        from = FBlocks.End(index);
    }
    state.append(QByteArrayView(FState).sliced(from));
    const TTextDelta delta = TTextDelta::Joined(pieces);
    if (delta.IsEmpty()) {
        // Changed in a way the form file does not keep.
        FUnrecordedChange = true;
        return true;
    }
    FUndo.push(new TFormStateCommand(*this, delta));
    FState = std::move(state);
    // The blocks kept their number and order, so shifting their places is enough and the next edit
    // need not search the text.
    FBlocks.Grew(grown);
    return true;
}

void TDesignDocument::Change(const std::function<void()>& change)
{
    // A nested call just runs; its Modified reaches the outermost Change, and everything together
    // becomes one undo step.
    if (FChangeDepth > 0) return change();
    ++FChangeDepth;
    FChangedInside = false;
    // What was changed before an error is one step too.
    const auto finish = [this] {
        // Lowered before recording and before the handler, so that a change the handler starts is
        // recorded as its own step.
        --FChangeDepth;
        // Without a call to Modified inside, nothing is compared or recorded and the handler is
        // not called.
        if (!std::exchange(FChangedInside, false)) return;
        RecordChange();
        if (OnModified) OnModified();
    };
    try {
        change();
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void TDesignDocument::ChangeWithin(const std::vector<TComponent*>& components, const std::function<void()>& change)
{
    // Inside another change the outer one records what all of it did.
    if (FChangeDepth > 0) return change();
    // Must stay set until Change has returned, as the recording happens at its end, and must be
    // cleared on both paths, or the next edit would be compared against the wrong components. An
    // empty list leaves the whole form to be compared.
    FScope = components;
    try {
        Change(change);
    } catch (...) {
        FScope.clear();
        throw;
    }
    FScope.clear();
}

TComponent* TDesignDocument::AddComponent(const String& className, QPoint at)
{
    const TRegisteredClass* registered = FindComponentClass(className);
    // Refused before the change begins, so an unknown or root-only class leaves no trace in the
    // form or its history.
    if (!registered || registered->RootOnly)
        throw EInvalidOperation(QStringLiteral("A form cannot hold a %1").arg(className));
    TComponent* component = nullptr;
    Change([&] {
        component = registered->Create(FRoot.get());
        // "TIWButton" gives the base "IWButton", from which a free name in this form is made.
        const String base = className.startsWith(QLatin1Char('T')) ? className.mid(1) : className;
        component->SetName(FreeComponentName(FRoot.get(), base));
        const QRect bounds = DesignBounds(component, 0);
        // Keeps the size the new component came with and moves only its top left corner to the
        // given point.
        SetDesignBounds(component, QRect(at, bounds.size()));
        SetDataBaseDirectory(FRoot.get(), FFileName);
        Modified();
    });
    return component;
}

void TDesignDocument::DeleteComponents(const std::vector<TComponent*>& components)
{
    if (components.empty()) return;
    // Goes through Change and not ChangeWithin because the number of blocks changes. Each
    // component is freed, so it may be listed once only, and the caller's pointers are dead
    // afterwards.
    Change([&] {
        for (TComponent* c : components) TFree()(c);
        Modified();
    });
}

void TDesignDocument::SetBounds(const std::vector<std::pair<TComponent*, QRect>>& bounds)
{
    if (bounds.empty()) return;
    std::vector<TComponent*> moved;
    for (const auto& [component, rect] : bounds) moved.push_back(component);
    // A move alters text inside the blocks of these components, so only those need to be written
    // again; all of them move in one undo step.
    ChangeWithin(moved, [&] {
        for (const auto& [component, rect] : bounds) SetDesignBounds(component, rect);
        Modified();
    });
}

void TDesignDocument::BringToFront(const std::vector<TComponent*>& components)
{
    if (components.empty()) return;
    Change([&] {
        // Taken in form order so that the group keeps its own order: moving A and C in A B C D
        // gives B C D A, then B D A C.
        for (TComponent* c : InFormOrder(components)) c->SetComponentIndex(FRoot->ComponentCount() - 1);
        Modified();
    });
}

void TDesignDocument::SendToBack(const std::vector<TComponent*>& components)
{
    if (components.empty()) return;
    Change([&] {
        const std::vector<TComponent*> ordered = InFormOrder(components);
        // The reverse order does the same for the other end: with A and C in A B C D, first C A B
        // D, then A C B D.
        for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) (*it)->SetComponentIndex(0);
        Modified();
    });
}

void TDesignDocument::Align(const std::vector<TComponent*>& components, TAlignment alignment)
{
    if (components.size() < 2) return;
    // The first component is the reference and keeps its place, so the order of the caller's list
    // matters here.
    const QRect to = DesignBounds(components.front(), components.front()->ComponentIndex());
    std::vector<std::pair<TComponent*, QRect>> bounds;
    for (TComponent* c : components) {
        QRect r = DesignBounds(c, c->ComponentIndex());
        switch (alignment) {
        case TAlignment::Lefts: r.moveLeft(to.left()); break;
        // Sizes are kept. A reference at 0 with width 100 has its right edge at 99, so a component
        // 30 wide moves to 70.
        case TAlignment::Rights: r.moveRight(to.right()); break;
        case TAlignment::Tops: r.moveTop(to.top()); break;
        case TAlignment::Bottoms: r.moveBottom(to.bottom()); break;
        case TAlignment::HorizontalCentres: r.moveCenter(QPoint(to.center().x(), r.center().y())); break;
        case TAlignment::VerticalCentres: r.moveCenter(QPoint(r.center().x(), to.center().y())); break;
        }
        bounds.emplace_back(c, r);
    }
    SetBounds(bounds);
}

void TDesignDocument::Size(const std::vector<TComponent*>& components, TSizing sizing)
{
    std::vector<TComponent*> visual;
    // Components that are not visual are left out, and with fewer than two remaining there is
    // nothing to match and no step is made.
    for (TComponent* c : components)
        if (IsVisual(c)) visual.push_back(c);
    if (visual.size() < 2) return;
    std::vector<QSize> sizes;
    for (TComponent* c : visual) sizes.push_back(DesignBounds(c, 0).size());
    const auto widths = [](const QSize& a, const QSize& b) { return a.width() < b.width(); };
    const auto heights = [](const QSize& a, const QSize& b) { return a.height() < b.height(); };
    // Each sizing sets one dimension and leaves the other at -1, which means unchanged. For widths
    // 40, 75 and 60, Widest gives 75 and Narrowest 40, while the heights stay.
    const int width = sizing == TSizing::Widest       ? std::max_element(sizes.begin(), sizes.end(), widths)->width()
                      : sizing == TSizing::Narrowest ? std::min_element(sizes.begin(), sizes.end(), widths)->width()
                                                     : -1;
    const int height = sizing == TSizing::Tallest    ? std::max_element(sizes.begin(), sizes.end(), heights)->height()
                       : sizing == TSizing::Shortest ? std::min_element(sizes.begin(), sizes.end(), heights)->height()
                                                     : -1;
    std::vector<std::pair<TComponent*, QRect>> bounds;
    for (TComponent* c : visual) {
        QRect r = DesignBounds(c, 0);
        if (width >= 0) r.setWidth(width);
        if (height >= 0) r.setHeight(height);
        bounds.emplace_back(c, r);
    }
    SetBounds(bounds);
}

QByteArray TDesignDocument::CopyText(const std::vector<TComponent*>& components) const
{
    // Unlike the undo texts, this keeps database names as the form has them, relative to the
    // form's own folder.
    return WriteComponents(FRoot.get(), std::vector<const TComponent*>(components.begin(), components.end()));
}

std::vector<TComponent*> TDesignDocument::Paste(const QByteArray& text, QStringList* clearedLinks)
{
    std::vector<TComponent*> pasted;
    Change([&] {
        // Text that cannot be read throws before Modified is called. The move off the originals is
        // inside the same change, so a single undo takes back the paste as a whole.
        pasted = ReadComponentsInto(FRoot.get(), text, QStringLiteral("The clipboard"), clearedLinks);
        OffsetFromTheirOriginals(pasted);
        SetDataBaseDirectory(FRoot.get(), FFileName);
        Modified();
    });
    return pasted;
}

void TDesignDocument::OffsetFromTheirOriginals(const std::vector<TComponent*>& pasted)
{
    const auto positionsOf = [this](bool ofPasted, const std::vector<TComponent*>& which) {
        QSet<std::pair<int, int>> taken;
        for (int i = 0; i < FRoot->ComponentCount(); ++i) {
            TComponent* c = FRoot->Components(i);
            // With ofPasted true this collects the corners of the listed components, with false
            // those of all the others.
            if ((std::find(which.begin(), which.end(), c) != which.end()) != ofPasted) continue;
            const QPoint at = DesignBounds(c, i).topLeft();
            taken.insert({at.x(), at.y()});
        }
        return taken;
    };
    // Worked out once, since only the pasted components move.
    const QSet<std::pair<int, int>> others = positionsOf(false, pasted);
    // A grid step at a time, as designers place copies, for as long as one sits on another.
    for (int step = 0; step < FRoot->ComponentCount(); ++step) {
        // The whole group moves together and so keeps its layout. A copy at (16, 16) with others
        // at (16, 16) and (24, 24) goes to (24, 24), is still on one, and ends at (32, 32). The
        // number of components limits the tries.
        if (!positionsOf(true, pasted).intersects(others)) return;
        for (int i = 0; i < FRoot->ComponentCount(); ++i) {
            TComponent* c = FRoot->Components(i);
            if (std::find(pasted.begin(), pasted.end(), c) != pasted.end())
                SetDesignBounds(c, DesignBounds(c, i).translated(PasteStep, PasteStep));
        }
    }
}

void TDesignDocument::Undo()
{
    if (!FUndo.canUndo()) return;
    FUndo.undo();
    // Apply silences Modified while it restores, so the handler has to be called here.
    if (OnModified) OnModified();
}

void TDesignDocument::Redo()
{
    if (!FUndo.canRedo()) return;
    FUndo.redo();
    if (OnModified) OnModified();
}

void TDesignDocument::New()
{
    TOwned<TComponent> root(new TIWAppForm(nullptr));
    root->SetName(QStringLiteral("IWForm1"));
    Replace(std::move(root), String());
}

void TDesignDocument::Open(const String& fileName)
{
    if (const String problem = FileReadProblem(fileName, MaxFormFileSize); !problem.isEmpty())
        throw EReadError(QStringLiteral("Cannot open %1: %2").arg(fileName, problem));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EReadError(QStringLiteral("Cannot open %1: %2").arg(fileName, file.errorString()));
    // All that can refuse the file comes before Replace, so a failed open leaves the current form
    // and its history in place.
    TOwned<TComponent> root = ReadRootComponent(file.readAll(), fileName);
    // The form is found by its name, as every object of it is by its path.
    if (root->Name().isEmpty()) throw EReadError(QStringLiteral("Cannot open %1: the form has no name").arg(fileName));
    // Must come before Replace, which writes the first history text and resolves relative names
    // from this folder.
    SetDataBaseDirectory(root.get(), fileName);
    Replace(std::move(root), fileName);
}

void TDesignDocument::Recover(const QByteArray& text, const String& fileName)
{
    const String source = QStringLiteral("The recovery copy of %1")
                              .arg(fileName.isEmpty() ? QStringLiteral("a new form") : fileName);
    // The text is in the history's form, with names relative to its folder, and not in that of a
    // saved file.
    TOwned<TComponent> root = ReadHistoryText(text, source, fileName);
    if (root->Name().isEmpty()) throw EReadError(QStringLiteral("%1: the form has no name").arg(source));
    Replace(std::move(root), fileName);
    // Set after Replace, which clears it. The undo stack is then empty and counts as clean, so it
    // could not tell that the recovered form is yet to be saved.
    FUnrecordedChange = true;
    if (OnModified) OnModified();
}

void TDesignDocument::Save(const String& fileName)
{
    const auto fail = [&fileName](const String& why) {
        return EWriteError(QStringLiteral("Cannot save %1: %2").arg(fileName, why));
    };
    // Database files named relative to the form keep naming the same files
    // from the new folder; put back if the save fails.
    const TDataBaseNames rebased = RebaseDataBaseNames(FRoot.get(), RealFolderOf(fileName));
    try {
        const QByteArray text = WriteComponent(FRoot.get());
        QSaveFile file(fileName);
        if (!file.open(QIODevice::WriteOnly)) throw fail(file.errorString());
        // A short write (a full disk) must never replace the old file. The
        // device's own text is "Unknown error" for a failed write: the
        // system's reason is what the user needs.
        errno = 0;
        if (file.write(text) != text.size() || !file.flush()) {
            // Read before cancelWriting, which could change errno.
            const String why = SystemReason(errno, file);
            file.cancelWriting();
            throw fail(why);
        }
        errno = 0;
        // The old file is replaced only here, once all the text has been written.
        if (!file.commit()) throw fail(SystemReason(errno, file));
    } catch (...) {
        RestoreDataBaseNames(rebased);
        throw;
    }
    // Reached only after a successful commit, so a failed save keeps the old name and the changed
    // state.
    FFileName = fileName;
    FUndo.setClean();
    FUnrecordedChange = false;
    if (OnModified) OnModified();
}

void TDesignDocument::Modified()
{
    // A restore sets values that are already in the history; recording them would add a step for
    // the undo itself.
    if (FRestoring) return;
    if (FChangeDepth > 0) {
        // Only noted: the outermost Change records once at its end, however often this is called.
        FChangedInside = true;
        return;
    }
    RecordChange();
    if (OnModified) OnModified();
}

void TDesignDocument::SelectComponent(TPersistent* instance)
{
    if (OnSelect) OnSelect(instance);
}

namespace {

// Walks the parts worth listing (owned sub-objects: class properties without
// a setter; and collection items), each with where it lies.
template <class Where, class Extend, class Visit>
void WalkParts(TObject* object, const Where& where, const Extend& extend, const Visit& visit)
{
    // Depth first, each part before its own parts. The starting object is not visited, and
    // properties that hold nothing are skipped.
    for (const TPropInfo* prop : object->ClassType()->OwnedObjectProperties()) {
        TObject* part = prop->GetObj(*object);
        if (!part) continue;
        // An item number of -1 stands for the property itself; collection items pass their index
        // from 0.
        const Where partWhere = extend(where, *prop, -1);
        visit(partWhere, part, nullptr);
        auto* collection = ObjectAs<TCollection>(part);
        // For a collection the items are walked instead of its own properties, and each item is
        // visited with its collection, where other parts get null.
        if (!collection) {
            WalkParts(part, partWhere, extend, visit);
            continue;
        }
        for (int i = 0; i < collection->Count(); ++i) {
            const Where itemWhere = extend(partWhere, *prop, i);
            visit(itemWhere, collection->Items(i), collection);
            WalkParts(collection->Items(i), itemWhere, extend, visit);
        }
    }
}

} // namespace

void ForEachPart(TObject* object, const String& path, const std::function<void(const String&, TObject*)>& visit)
{
    WalkParts(
        object, path,
        [](const String& where, const TPropInfo& prop, int item) {
            // For an item the path already ends in the property's name, so only the index is
            // added: "Grid.Columns" gives "Grid.Columns[2]".
            return item < 0 ? where + QLatin1Char('.') + prop.Name : QStringLiteral("%1[%2]").arg(where).arg(item);
        },
        [&visit](const String& where, TObject* part, const TCollection*) { visit(where, part); });
}

void ForEachPartObject(TObject* object, const std::function<void(TObject*, const TCollection*)>& visit)
{
    // No paths to make: nowhere in particular.
    struct TNowhere {};
    WalkParts(
        object, TNowhere(), [](TNowhere, const TPropInfo&, int) { return TNowhere(); },
        [&visit](TNowhere, TObject* part, const TCollection* of) { visit(part, of); });
}

size_t TDesignDocument::OutlineDigest() const
{
    // What the outline's lines are made of: names, classes and the order of
    // the parts, whose paths follow from their places.
    size_t digest = qHash(FRoot->Name());
    // Class descriptors are mixed in by address, so digests can be compared only within one run of
    // the program.
    const auto mix = [&digest](size_t value) { digest = qHashMulti(digest, value); };
    for (int i = 0; i < FRoot->ComponentCount(); ++i) {
        TComponent* c = FRoot->Components(i);
        mix(qHash(c->Name()));
        mix(size_t(c->ClassType()));
        ForEachPartObject(c, [&mix](TObject* part, const TCollection* of) {
            mix(size_t(part->ClassType()));
            // Tells a collection item from a part held by a property, even when both have the same
            // class.
            mix(of ? 1 : 0);
        });
    }
    return digest;
}

QStringList TDesignDocument::Outline() const
{
    QStringList lines;
    const auto add = [&lines](const String& path, TObject* object) { lines << path + QStringLiteral(": ") + object->ClassName(); };
    add(FRoot->Name(), FRoot.get());
    for (int i = 0; i < FRoot->ComponentCount(); ++i) {
        TComponent* c = FRoot->Components(i);
        add(c->Name(), c);
        ForEachPart(c, c->Name(), add);
    }
    return lines;
}

TPersistent* TDesignDocument::Find(const String& path) const
{
    // Each segment is a name with an optional index, such as "Columns[2]". An empty path splits
    // into one empty segment, which does not match and gives null.
    static const QRegularExpression segment(QStringLiteral("^(\\w+)(?:\\[(\\d+)\\])?$"));
    const QStringList parts = path.split(QLatin1Char('.'));
    TObject* current = nullptr;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QRegularExpressionMatch m = segment.match(parts[i]);
        if (!m.hasMatch()) return nullptr;
        const String name = m.captured(1);
        if (i == 0) {
            // The first segment names the form or one of its components; the later ones are
            // properties of what was found before.
            current = SameText(FRoot->Name(), name) ? FRoot.get() : FRoot->FindComponent(name);
        } else {
            const TPropInfo* prop = current->ClassType()->FindProperty(name);
            // Takes only object properties without a setter, the same kind ForEachPart lists. A
            // reference to another component is therefore not followed.
            current = prop && prop->GetObj && !prop->SetObj ? prop->GetObj(*current) : nullptr;
        }
        if (current && m.hasCaptured(2)) {
            auto* collection = dynamic_cast<TCollection*>(current);
            bool ok = false;
            const int index = m.captured(2).toInt(&ok);
            // The pattern allows digits only, so no lower bound is needed. Index 3 in a collection
            // of 3 gives null, as does a number too large for an int or an index on something that
            // is no collection.
            current = collection && ok && index < collection->Count() ? collection->Items(index) : nullptr;
        }
        if (!current) return nullptr;
    }
    return dynamic_cast<TPersistent*>(current);
}

QStringList TDesignDocument::PathsOf(const std::vector<TPersistent*>& objects) const
{
    QHash<const TObject*, String> wanted;
    for (const TPersistent* object : objects) wanted.insert(object, String());
    // Counts distinct objects, since the hash merges duplicates; at 0 the search can stop early.
    qsizetype missing = wanted.size();
    const auto note = [&](const String& path, const TObject* object) {
        const auto it = wanted.find(object);
        // The first path found is kept, so an object is counted as found only once.
        if (it == wanted.end() || !it->isEmpty()) return;
        *it = path;
        --missing;
    };
    // Parts are looked into only when some objects are no components.
    const bool parts = !std::all_of(objects.begin(), objects.end(),
                                    [](const TPersistent* p) { return dynamic_cast<const TComponent*>(p) != nullptr; });
    note(FRoot->Name(), FRoot.get());
    for (int i = 0; i < FRoot->ComponentCount() && missing > 0; ++i) {
        TComponent* c = FRoot->Components(i);
        note(c->Name(), c);
        if (parts && missing > 0) ForEachPart(c, c->Name(), note);
    }
    QStringList paths;
    // One entry for each given object in the same order, duplicates included; an object that was
    // not found gets an empty path.
    for (const TPersistent* object : objects) paths << wanted.value(object);
    return paths;
}
