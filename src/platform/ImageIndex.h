#pragma once
// Indices into the 16-pixel pictures of the tool bar and the menus that have
// a fixed meaning.

enum TImageIndex {
    imgNew = 0, imgOpen = 1, imgSave = 2, imgSaveAll = 3, imgFind = 4, imgSearchAgain = 5,
    imgCut = 6, imgCopy = 7, imgPaste = 8, imgUndo = 9, imgRun = 10, imgCompile = 11,
    imgMake = 12, imgBuild = 13, imgTileH = 14, imgCascade = 15, imgHelp = 16, imgPrint = 20,
    imgClose = 22, imgCloseAll = 23, imgFindInFiles = 25, imgCompilerOptions = 29,
    imgTileV = 34, imgOutput = 36, imgBrowse = 39, imgExecute = 43
};
