# Precompiled Qt headers for a build from scratch. Parsing Qt's headers is
# most of the time of every compile here, and a clean machine (CI, a first
# build) compiles every file once. With ccache the rebuilds are already
# quick, and ccache does not cache compiles that read a precompiled header,
# so the two are not used together.
#
#   orx_precompile_headers(TARGET core|gui|coretest|guitest)
#
# orxcore and orxgui get headers of their own. The many test programs share
# one precompiled header per kind through a small holder program, built
# with the same flags as the tests.

option(ORX_PCH "Precompile the Qt headers (by default only when ccache is absent)" ${ORX_PCH_DEFAULT})

set(ORX_PCH_CORE_HEADERS
    <algorithm> <functional> <memory> <optional> <vector>
    <QByteArray> <QCoreApplication> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject>
    <QPointer> <QProcess> <QRegularExpression> <QString> <QStringList> <QThread> <QTimer>)
set(ORX_PCH_GUI_HEADERS ${ORX_PCH_CORE_HEADERS}
    <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QDialogButtonBox> <QGridLayout>
    <QHBoxLayout> <QKeyEvent> <QLabel> <QLineEdit> <QListWidget> <QMenu> <QPainter> <QPushButton>
    <QVBoxLayout> <QWidget> <Qsci/qsciscintilla.h>)

function(orx_precompile_headers target kind)
    if(NOT ORX_PCH)
        return()
    endif()
    if(kind STREQUAL "core")
        target_precompile_headers(${target} PRIVATE ${ORX_PCH_CORE_HEADERS})
    elseif(kind STREQUAL "gui")
        target_precompile_headers(${target} PRIVATE ${ORX_PCH_GUI_HEADERS})
    else()
        set(holder orx_pch_${kind})
        if(NOT TARGET ${holder})
            # A program like the tests, so that it is compiled as they are
            # (position-independent executable code): the compiler refuses a
            # precompiled header made with other code generation flags.
            set(source ${CMAKE_BINARY_DIR}/${holder}.cpp)
            file(WRITE ${source} "// Holds the precompiled header the ${kind} programs share.\nint main() { return 0; }\n")
            add_executable(${holder} ${source})
            if(kind STREQUAL "guitest")
                target_link_libraries(${holder} PRIVATE orxgui Qt6::Test)
                target_precompile_headers(${holder} PRIVATE ${ORX_PCH_GUI_HEADERS} <QSignalSpy> <QTest>)
            else()
                target_link_libraries(${holder} PRIVATE orxcore Qt6::Test)
                target_precompile_headers(${holder} PRIVATE ${ORX_PCH_CORE_HEADERS} <QTest>)
            endif()
        endif()
        target_precompile_headers(${target} REUSE_FROM ${holder})
    endif()
endfunction()
