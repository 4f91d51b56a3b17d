// The preview: the rebuild of the preview files and the style sheet pane after a change, the
// browser moved to the selected rule's sample, and the preview files' paths.
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <chrono>
#include <utility>

#include "platform/app_paths.h"
#include "platform/file_bytes.h"
#include "platform/qt_text.h"
#include "vocabulary/fixed_texts.h"
#include "workspace/document/css_writer.h"
#include "workspace/document/rule_map.h"
#include "workspace/document/doc_types.h"
#include "workspace/document/sample_page.h"
#include "workspace/window/file_commands.h"
#include "workspace/window/frm_main.h"
#include "workspace/window/long_work.h"
#include "workspace/window/preview_pages.h"

namespace pavik {
namespace {

// A sheet of this many rules or more has its map read by the browser before a first change.
constexpr size_t LearnRulesFrom = 10000;

}  // namespace

void TfrmMain::computePreviewPaths() {
    const auto bytes = [](const QString& path) { return std::filesystem::path(QFile::encodeName(path).toStdString()); };
    const PreviewPlaces places =
        previewPlaces(programFolder(), sHTMLFileName.isEmpty() ? std::filesystem::path() : bytes(QFileInfo(sHTMLFileName).absoluteFilePath()),
                      sCSSFileName().isEmpty() ? std::filesystem::path() : bytes(sCSSFileName()),
                      [this](const std::filesystem::path& file) { return madeFiles_.use(file); });
    PreviewHTMLPath = QFile::decodeName(places.page.c_str());
    PreviewCSSPath = QFile::decodeName(places.sheet.c_str());
    previewPageMoved_ = places.pageMoved;
    // Files of the user's at the names: told once each, in one box, after the work at hand.
    QStringList taken, used;
    for (const std::filesystem::path& file : places.taken) {
        if (!takenTold_.insert(file).second) continue;
        taken.append(QStringLiteral("[ %1 ]").arg(QFile::decodeName(file.c_str())));
        const bool page = file.filename() == std::string(TempPreviewHTML);
        const QString folder = QStringLiteral("[ %1 ]").arg(QFileInfo(page ? PreviewHTMLPath : PreviewCSSPath).absolutePath());
        if (!used.contains(folder)) used.append(folder);
    }
    if (taken.isEmpty()) return;
    const QString text = QStringLiteral("次のファイルは Pavik が作ったものではないため、書き換えも削除もしません。\n%1\n"
                                        "プレビュー用のファイルは %2 に作ります。")
                             .arg(taken.join('\n'), used.join(QStringLiteral("、")));
    QTimer::singleShot(0, this, [this, text] { guarded([&] { services_.messages->information(this, text); }); });
}

void TfrmMain::RefreshPreview() { rebuildPreview(fileCommands_->mayRegeneratePane()); }

void TfrmMain::rebuildPreview(bool regeneratePane) {
    previewStale_ = true;
    // The value area's tag information, category and lamps stay those of the selection: a
    // rebuild changes no selection (what does clears them itself).
    computePreviewPaths();

    // A page that cannot be written stops the preview: the browser keeps what it shows. A
    // user's page that could not be read has no copy either.
    const bool samplePage = sHTMLFileName.isEmpty();
    const bool copyWritten = samplePage || (previewPages_->copyWritten() && QFileInfo(PreviewHTMLPath).isFile());
    const RuleTreeWalk tree = ruleTree_->model().walk();
    const QModelIndex selected = ruleTree_->current();
    SamplePageOptions options = samplePageOptions(tree, selected, samplePlan_);
    const std::string pagePath = QFile::encodeName(PreviewHTMLPath).toStdString();
    const std::string cssPath = QFile::encodeName(PreviewCSSPath).toStdString();
    const bool applyCss = bApplyCSS;
    const StyleDocument& doc = session_->document();
    const auto now = std::chrono::system_clock::now();
    ProgressSink* sink = work_->sink();
    std::error_code pageError, cssError;
    bool pageWritten = false, cssWritten = false;
    WrittenDigest digest;  // of the style sheet file, when regenerated into it
    bool regenerated = false;
    bool written = copyWritten;
    // A value change leaves the tree's rules, their plan and the page as they were.
    const uint64_t shape = ruleTree_->model().shape();
    const bool planKnown = planShape_ == shape;
    const bool pageKnown = samplePage && pageWritten_ && pageWritten_->shape == shape &&
                           pageWritten_->path == PreviewHTMLPath && samePage(pageWritten_->options, options) &&
                           pageWritten_->stillThere();
    if (!pageKnown) pageWritten_.reset();
    SamplePlan plan;
    const QString cssPathShown = PreviewCSSPath;
    std::optional<StyleSheetChange> change;  // to the sheet shown, when the file is written
    try {
        // The preview files first, so that the browser reads them while the pane is made.
        work_->run([&] {
            if (!planKnown) {
                plan = SamplePlan(tree);
                options.Range = samplePageOptions(tree, selected, plan).Range;
            }
            options.Plan = planKnown ? &samplePlan_ : &plan;
            if (samplePage && !pageKnown) {
                pageError = writeOwnFile(pagePath, [&](const TextSink& write) { buildSamplePage(tree, options, write, sink); });
                pageWritten = !pageError;
            }
            if (applyCss && copyWritten && !pageError) {
                cssError = writeOwnFile(cssPath, [&](const TextSink& file) {
                    writeStyleSheet(doc, now, previewStyleSheetSink(doc, file), sink, &digest);
                    regenerated = true;
                });
                cssWritten = !cssError;
            }
            // How the sheet differs from the one shown, found beside the window: comparing
            // the rules of a big sheet takes a while.
            if (regenerated && !cssError) change = shownSheet_.changeTo(cssPathShown, digest, doc);
        });
        if (pageWritten) madeFiles_.made(pagePath);
        if (cssWritten) madeFiles_.made(cssPath);
        written = written && previewWritten(PreviewHTMLPath, pageError) && previewWritten(PreviewCSSPath, cssError);
        if (!planKnown) {
            samplePlan_ = std::move(plan);
            planShape_ = shape;
        }
        if (samplePage && !pageError) {
            samplePage_ = options.Range;
            if (!pageKnown) samplePageWritten(options);
        }
        showRebuilt(written, regenerated, std::move(digest), std::move(change), selected);
        // The pane always shows the regenerated text (the preview's copy differs in its
        // charset line).
        if (regeneratePane)
            showInSourcePane(work_->run([&] {
                EditorCore::RowReader rows = RichEditSrc->core().StartLoad(LoadFlagsStyleSheet, styleSheetExtent(doc).lines);
                writeStyleSheet(doc, now, [&](std::string_view piece) { rows.add(piece); }, sink);
                return finishPaneLoad(std::move(rows));
            }));
    } catch (...) {
        if (pageWritten) madeFiles_.made(pagePath);
        // Stopped (or failed) before the pane showed the rules: a change in them waits for a save.
        if (regeneratePane && !bCSSSaved) session_->setRulesAhead(true);
        throw;
    }
    progress_.setProgress(0);
    previewStale_ = false;
    Refresh_Status();
    if (isVisible()) QTimer::singleShot(0, this, [this] { guarded([this] { tellAboutReading(); }); });
}

// Tells the browser of the preview files just written (`written`, with the style sheet
// `regenerated` into them, of digest `digest`), with the change to the sheet shown if known.
void TfrmMain::showRebuilt(bool written, bool regenerated, WrittenDigest digest, std::optional<StyleSheetChange> change,
                           const QModelIndex& selected) {
    std::string anchor;
    if (selected.isValid()) {
        const RuleTreeNode node = ruleTree_->node(selected);
        anchor = previewAnchor(&node, samplePlan_);
    }
    // The browser is told which rules changed when it shows the sheet written last.
    if (!written || !regenerated) change.reset();
    if (written && regenerated) {
        std::optional<WrittenDigest> before = shownSheet_.written(PreviewCSSPath, std::move(digest));
        if (before) freeAside(std::move(*before));
        // The map of a big sheet is made beside the window; the browser reads it with the
        // first change, or as soon as it shows a big sheet read anew.
        // The browser asks for it from its own timers: the guard keeps a stop (a close during
        // the work) from crossing them, and the map is then not given.
        const auto map = [this](const StyleSheetChange::MapUse& use) {
            guardedNow([&] {
                work_->run([&] {
                    std::vector<QString> pieces;
                    for (const std::string& piece : ruleMapPieces(session_->document())) pieces.push_back(fromCp932(piece));
                    use(pieces);
                });
            });
        };
        const QString mapProperty = QString::fromLatin1(RuleMapProperty.data(), qsizetype(RuleMapProperty.size()));
        if (change) {
            change->mapProperty = mapProperty;
            change->ruleMap = map;
        } else if (browser_) {
            StyleSheetChange sheet{PreviewCSSPath, {}, session_->document().ruleCount(), mapProperty, nullptr};
            if (sHTMLFileName.isEmpty() && session_->document().ruleCount() >= LearnRulesFrom) sheet.ruleMap = map;
            browser_->learnRules(sheet);
        }
    } else {
        shownSheet_.forget();
    }
    previewStopped_ = !written;
    if (written) {
        previewFailureTold_ = false;
        if (change && browser_ && previewMove_ == PreviewMove::ToAnchor)
            browser_->update(PreviewHTMLPath, fromCp932(anchor), previewPageKind(), *change);
        else
            NavigatePreview(PreviewHTMLPath, fromCp932(anchor));
    }
}

bool TfrmMain::previewWritten(const QString& path, std::error_code ec) {
    if (!ec) return true;
    // Told once for the page: every refresh of a value change would fail the same way.
    if (!previewFailureTold_ || previewFailurePage_ != sHTMLFileName) {
        previewFailureTold_ = true;
        previewFailurePage_ = sHTMLFileName;
        services_.messages->error(this, QStringLiteral("プレビュー用のファイル [ %1 ] を書き込めませんでした。"
                                                       "プレビューは更新されません。\n%2")
                                            .arg(path, QString::fromStdString(ec.message())));
    }
    return false;
}

SamplePageOptions TfrmMain::samplePageOptions(const RuleTreeWalk& tree, const QModelIndex& selected,
                                              const SamplePlan& plan) const {
    SamplePageOptions options;
    options.DocType = docTypeAtRow(CmbBoxExDoctype->currentIndex());
    options.ApplyCss = bApplyCSS;
    options.CssFileName = std::string(TempPreviewCSS);
    std::optional<size_t> sample;
    if (selected.isValid()) sample = plan.sampleNodeOf(ruleTree_->model().walkIndex(selected));
    options.Range = sampleRange(tree.count, sample, samplePage_);
    return options;
}

void TfrmMain::showPreviewOf(const QModelIndex& node, const QString& anchor) {
    if (!browser_ || previewStopped_ || previewMove_ == PreviewMove::Hold) return;
    const RuleTreeWalk tree = ruleTree_->model().walk();
    SamplePageOptions options = samplePageOptions(tree, node, samplePlan_);
    options.Plan = &samplePlan_;
    if (!sHTMLFileName.isEmpty() || options.Range == samplePage_) {
        // The page shown has the rule's sample, and the files are as the browser read them.
        browser_->update(PreviewHTMLPath, anchor, previewPageKind(), StyleSheetChange{});
        return;
    }
    // The rule lies beyond the page shown: the page of the rules around it.
    computePreviewPaths();
    pageWritten_.reset();
    const std::string pagePath = QFile::encodeName(PreviewHTMLPath).toStdString();
    ProgressSink* sink = work_->sink();
    const std::error_code ec = work_->run(
        [&] { return writeOwnFile(pagePath, [&](const TextSink& write) { buildSamplePage(tree, options, write, sink); }); });
    progress_.setProgress(0);
    if (!previewWritten(PreviewHTMLPath, ec)) return pageWritten_.reset();
    madeFiles_.made(pagePath);
    samplePage_ = options.Range;
    samplePageWritten(options);
    NavigatePreview(PreviewHTMLPath, anchor, samplePageHead(options));
}

PreviewPage TfrmMain::previewPageKind() const { return sHTMLFileName.isEmpty() ? PreviewPage::Sample : PreviewPage::User; }

void TfrmMain::NavigatePreview(const QString& path, const QString& anchor, const std::string& head) {
    // A stopped preview has no page of its own to show (a name it could not replace may
    // still lead elsewhere).
    if (!browser_ || previewStopped_ || previewMove_ == PreviewMove::Hold) return;
    if (previewMove_ == PreviewMove::KeepPlace)
        browser_->navigateKeepingPlace(path, previewPageKind());
    else if (!head.empty())
        browser_->navigateBody(path, anchor, previewPageKind(), QByteArray::fromStdString(head));
    else
        browser_->navigate(path, anchor, previewPageKind());
}

void TfrmMain::RefreshExecute() {
    RefreshPreview();
    Refresh_Status();
}

// The "HTML" and "CSS" pages and the actions that go with them (UpdateActionStates).


void TfrmMain::samplePageWritten(const SamplePageOptions& options) {
    const QFileInfo file(PreviewHTMLPath);
    pageWritten_ = WrittenPage{ruleTree_->model().shape(), options, PreviewHTMLPath, file.size(), file.lastModified()};
    pageWritten_->options.Plan = nullptr;
}

bool TfrmMain::WrittenPage::stillThere() const {
    const QFileInfo file(path);
    return file.isFile() && file.size() == bytes && file.lastModified() == modified;
}

void TfrmMain::DeletePreviewFiles() {
    pageWritten_.reset();
    // Only the files made in this run, as they were made: a file of the user's at one of
    // the names stays.
    const std::filesystem::path refreshPage = QFile::encodeName(RefreshPagePath).toStdString();
    for (const std::filesystem::path& file : madeFiles_.files())
        if (file != refreshPage) madeFiles_.remove(file);
}

}  // namespace pavik
