#pragma once
// The fixed texts and names of help: help files, context strings, the
// topics dialog and the web addresses of the Help menu.

inline constexpr const char* MainHelpFileName = "orxhelp.hlp";
// There is no Windows API help here: with Shift, a word the index does not
// know is looked up in the Free Pascal reference instead.
inline constexpr const char* ReferenceHelpFileName = "fpref.hlp";
inline constexpr const char* ReferenceStartContext = "FPREF";

inline constexpr const char* StartContext = "VELMOR";
inline constexpr const char* ShortcutsContext = "VELMOR_SHORTCUTS";
inline constexpr const char* CorpContext = "ORX_CORP";
inline constexpr const char* CompilerOptionsContext = "VELMOR_COMP_OPT";
inline constexpr const char* DirectoriesContext = "VELMOR_DIRS";

// The settings key below the program's own that keeps the viewer's place.
inline constexpr const char* HelpViewerSubkey = "\\Help Viewer";

// Topics dialog.
inline constexpr const char* TopicsCaption = "Topics found";
inline constexpr const char* ViewTopicCaption = "&View topic";
inline constexpr const char* CloseCaption = "&Close";
inline constexpr int TopicsClientWidth = 386;
inline constexpr int TopicsClientHeight = 158;
inline constexpr int TopicsColumnWidth = 375;
inline constexpr int TopicsRowHeight = 16;

// The web commands of the Help menu: pages of the maker's web site
// (MakerWebAddress in AuxTexts.h), its support address and a web search
// for the product's name.
inline constexpr const char* FaqPage = "faq.htm";
inline constexpr const char* UpdatesPage = "updates.htm";
inline constexpr const char* RelatedSitesAddress =
    "https://search.orxpascal.example/cgi-bin/query?pg=q&kl=XX&q=ORX_Pascal&search=Search";
