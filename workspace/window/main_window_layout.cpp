// The main window's controls and their places.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "editor/view/edit_presets.h"
#include "workspace/window/control_bar.h"
#include "workspace/document/doc_types.h"
#include "workspace/window/filter_box.h"
#include "workspace/window/fitted_text.h"
#include "workspace/window/frm_main.h"
#include "workspace/window/image_list_main.h"
#include "workspace/window/window_layout.h"
#include "workspace/window/key_select_tree.h"
#include "workspace/window/long_work.h"

namespace pavik {
namespace {

// Builds a tree for the window's panels: hidden header, 16×16 icons, uniform row heights so the
// view need not measure each row, no in-place editing and one selected item at a time. It is a
// template so that both KeySelectView and KeySelectTree get the same set-up; View must offer these
// QTreeView setters.
template <class View>
View* makeTree(QWidget* parent, const char* name) {
    auto* t = named(new View(parent), name);
    t->setHeaderHidden(true);
    t->setIconSize(QSize(16, 16));
    t->setUniformRowHeights(true);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    return t;
}

}  // namespace

// Builds the whole widget tree in one pass. ControlBarTop, ControlBarDown and ToolBarDown are used
// here but not created, so they must already exist. The panes and combo boxes made here are later
// handed to createPaneCommands and createPreviewPages, which must therefore run after this. The
// status bar, and with it the long-work runner, comes last.
void TfrmMain::createLayout() {
    auto* central = new QWidget(this);
    central->setObjectName("PanelMain");
    QVBoxLayout* column = tightColumn(central);
    setCentralWidget(central);

    column->addWidget(ControlBarTop);

    SplitterMain = named(new QSplitter(Qt::Vertical, central), "SplitterMain");
    // Neither half can be dragged down to nothing; each keeps at least its minimum size.
    SplitterMain->setChildrenCollapsible(false);
    column->addWidget(SplitterMain, 1);

    // Upper half: rule tree | property tree | value area.
    PanelTop = named(new QWidget(SplitterMain), "PanelTop");
    QVBoxLayout* topColumn = tightColumn(PanelTop);
    SplitterTop = named(new QSplitter(Qt::Horizontal, PanelTop), "SplitterTop");
    SplitterTop->setChildrenCollapsible(false);
    topColumn->addWidget(SplitterTop);

    PanelTopLeft = named(new QWidget(SplitterTop), "PanelTopLeft");
    PageControlSrc = named(new QTabWidget(PanelTopLeft), "PageControlSrc");
    PageControlSrc->setDocumentMode(true);
    tightColumn(PanelTopLeft)->addWidget(PageControlSrc);
    auto* pageStruct = named(new QWidget(PageControlSrc), "TabSheetStruct");
    TreeViewStruct = makeTree<KeySelectView>(pageStruct, "TreeViewStruct");
    TreeViewStruct->setContextMenuPolicy(Qt::CustomContextMenu);
    // A second tree in the same page, hidden from the start; it lives beside TreeViewStruct but
    // takes no visible room.
    TVCSSDataHide = makeTree<KeySelectTree>(pageStruct, "TVCSSDataHide");
    TVCSSDataHide->hide();
    QVBoxLayout* structColumn = tightColumn(pageStruct);
    structColumn->addWidget(TreeViewStruct);
    structColumn->addWidget(TVCSSDataHide);
    // The style tab is added first, so it is page 0 and the CSS tab page 1; PageControlSrcChange
    // and showStyleSheet's focus fallback rely on that order.
    PageControlSrc->addTab(pageStruct, imageListIcon(imgTreeStyle), QStringLiteral("スタイル"));
    auto* pageSrc = named(new QWidget(PageControlSrc), "TabSheetSrc");
    RichEditSrc = named(new TAFEdit(pageSrc), "RichEditSrc");
    applyRichEditSrcPreset(*RichEditSrc);
    RichEditSrc->setContextMenuPolicy(Qt::CustomContextMenu);
    tightColumn(pageSrc)->addWidget(RichEditSrc);
    PageControlSrc->addTab(pageSrc, imageListIcon(imgApplyCSS), QStringLiteral("CSS"));
    // The rule tree's filter box beside the tabs, over the tree: it takes no row of the tree.
    FilterStruct = named(new FilterBox(PageControlSrc), "FilterStruct");
    // Because the filter box sits in the tab bar's corner, it stays over the tree whichever tab is
    // shown.
    PageControlSrc->setCornerWidget(FilterStruct, Qt::TopRightCorner);
    FilterStruct->setTree(TreeViewStruct);

    PanelTopCenter = named(new QWidget(SplitterTop), "PanelTopCenter");
    TreeViewTarget = makeTree<KeySelectTree>(PanelTopCenter, "TreeViewTarget");
    TreeViewTarget->setRootIsDecorated(false);
    TreeViewTarget->setIndentation(14);
    fitNameColumn(TreeViewTarget);
    QVBoxLayout* centerColumn = tightColumn(PanelTopCenter);
    auto* targetTitle = named(new QLabel(QStringLiteral(" 適用できるプロパティ"), PanelTopCenter), "lblTarget");
    // The title takes the tab bar's height, so the centre column's first row lines up with the
    // tabs on the left.
    targetTitle->setFixedHeight(PageControlSrc->tabBar()->sizeHint().height());
    targetTitle->setFrameShape(QFrame::StyledPanel);
    centerColumn->addWidget(targetTitle);
    FilterTarget = named(new FilterBox(PanelTopCenter), "FilterTarget");
    centerColumn->addWidget(FilterTarget);
    centerColumn->addWidget(TreeViewTarget);
    FilterTarget->setTree(TreeViewTarget);

    PanelTopRight = named(new QWidget(SplitterTop), "PanelTopRight");
    createValueArea(PanelTopRight);

    SplitterTop->addWidget(PanelTopLeft);
    SplitterTop->addWidget(PanelTopCenter);
    SplitterTop->addWidget(PanelTopRight);
    // Only the value area (stretch 1) takes extra width when the window widens; the two trees keep
    // their widths.
    SplitterTop->setStretchFactor(0, 0);
    SplitterTop->setStretchFactor(1, 0);
    SplitterTop->setStretchFactor(2, 1);

    // Lower half: the preview toolbar, then preview and HTML pages.
    auto* panelDown = named(new QWidget(SplitterMain), "PanelDown");
    QVBoxLayout* downColumn = tightColumn(panelDown);

    // The combo boxes are parented to ControlBarDown because they are added to it as bands below.
    CmbBoxPreviewHTML = named(new QComboBox(ControlBarDown), "CmbBoxPreviewHTML");
    CmbBoxPreviewHTML->setToolTip(QStringLiteral("プレビューファイル"));
    CmbBoxPreviewHTML->setStatusTip(QStringLiteral("プレビューファイルを選択します"));
    CmbBoxPreviewHTML->setMinimumContentsLength(10);
    // The box stays about ten characters wide plus its icon, and does not widen to fit the longest
    // file name.
    CmbBoxPreviewHTML->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    CmbBoxExDoctype = named(new QComboBox(ControlBarDown), "CmbBoxExDoctype");
    CmbBoxExDoctype->setToolTip(QStringLiteral("<!DOCTYPE "));
    CmbBoxExDoctype->setStatusTip(QStringLiteral("プレビューファイルの<!DOCTYPE を変更します"));
    // Rows in DocTypeRows order: an item's index is docTypeAtRow of its row.
    for (const int item : DocTypeRows) {
        // The cast turns the row's int into an index; DocTypeItems is indexed by the values that
        // DocTypeRows lists.
        const DocTypeItem& d = DocTypeItems[static_cast<size_t>(item)];
        // The caption is converted from its data pointer and size, so it needs no terminating nul.
        CmbBoxExDoctype->addItem(imageListIcon(d.ImageIndex), QString::fromUtf8(d.Caption.data(), qsizetype(d.Caption.size())));
    }
    CmbBoxExDoctype->setFixedWidth(200);
    // The bands go into the bar in this order: toolbar, page list, DOCTYPE list.
    ControlBarDown->addBand(ToolBarDown, 0, 0);
    ControlBarDown->addBand(CmbBoxPreviewHTML, 0, 0);
    ControlBarDown->addBand(CmbBoxExDoctype, 0, 0);
    downColumn->addWidget(ControlBarDown);

    PageControlDown = named(new QTabWidget(panelDown), "PageControlDown");
    PageControlDown->setDocumentMode(true);
    PageControlDown->setTabPosition(QTabWidget::South);
    TabSheetPreview = named(new QWidget(PageControlDown), "TabSheetPreview");
    auto* previewRow = new QHBoxLayout(TabSheetPreview);
    previewRow->setContentsMargins(0, 0, 0, 0);
    previewRow->setSpacing(0);
    PanelIE = named(new QWidget(TabSheetPreview), "PanelIE");
    // The second preview panel starts hidden. When both panels are shown, their equal stretch of 1
    // splits the row evenly.
    PanelGecko = named(new QFrame(TabSheetPreview), "PanelGecko");
    PanelGecko->hide();
    previewRow->addWidget(PanelIE, 1);
    previewRow->addWidget(PanelGecko, 1);
    QVBoxLayout* ieColumn = tightColumn(PanelIE);
    // makeBrowser is optional. Without it PanelIE stays empty and WebBrowserIE is null, so code
    // that uses the embedded view must allow for a null widget.
    if (services_.makeBrowser) browser_ = services_.makeBrowser(PanelIE);
    WebBrowserIE = browser_ ? browser_->widget() : nullptr;
    if (WebBrowserIE) ieColumn->addWidget(WebBrowserIE);
    PageControlDown->addTab(TabSheetPreview, imageListIcon(imgPrevIE), QStringLiteral("プレビュー"));
    TabSheetHTML = named(new QWidget(PageControlDown), "TabSheetHTML");
    EditHTML = named(new TAFEdit(TabSheetHTML), "EditHTML");
    applyEditHTMLPreset(*EditHTML);
    EditHTML->setContextMenuPolicy(Qt::CustomContextMenu);
    tightColumn(TabSheetHTML)->addWidget(EditHTML);
    PageControlDown->addTab(TabSheetHTML, imageListIcon(imgOpenHTML), QStringLiteral("HTML"));
    downColumn->addWidget(PageControlDown, 1);

    SplitterMain->addWidget(PanelTop);
    SplitterMain->addWidget(panelDown);
    // When the window grows, the extra height goes to the lower half, the preview.
    SplitterMain->setStretchFactor(0, 0);
    SplitterMain->setStretchFactor(1, 1);

    // The status bar goes below the splitter, the last row of the central column.
    createStatusBar();
    column->addWidget(StatusBar);
}

// Makes work_, which guarded() checks for null. Until this runs, handlers run at once with no busy
// check.
void TfrmMain::createStatusBar() {
    StatusBar = new MainStatusBar(centralWidget());
    // progress_ gets its bar before the LongWork that reports through it is made.
    progress_.setBar(StatusBar);
    work_ = std::make_unique<LongWork>(*this, progress_);
}

}  // namespace pavik
