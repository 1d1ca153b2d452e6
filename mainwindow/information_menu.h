#pragma once
// The main window's information menu, opened by its "Menu" button.

#include <QMenu>

namespace orvanta {

class InformationMenu : public QMenu {
    Q_OBJECT

public:
    explicit InformationMenu(QWidget* parent = nullptr);

    QAction* ProductOverview = nullptr;
    QAction* SupportEmail = nullptr;
    QAction* SupportTwitter = nullptr;
    QAction* CheckUpdateLog = nullptr;
    QAction* About = nullptr;
};

}  // namespace orvanta
