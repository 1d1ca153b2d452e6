#pragma once
// The editing windows the task list opens, made once with the work
// surface: the trim window from a row's trim icon and the source
// information window from the row menu's " Source File Information".

#include <QObject>

#include <functional>

namespace orvanta {

class TForm_INFO;
class TForm_clip;
class TFFDecoder;
class TKelvary;
class TaskListView;

class EditingWindows : public QObject {
    Q_OBJECT

public:
    // prober: the main window's probing decoder; repaint redraws the list.
    EditingWindows(TKelvary& window, TaskListView& list, TFFDecoder& prober, std::function<void()> repaint);
    ~EditingWindows() override;


    TForm_clip* Form_clip() const { return clip_; }
    TForm_INFO* Form_INFO() const { return info_; }

private:
    void OpenTrim(int row);
    void OpenInfo(int row);

    TKelvary& window_;
    std::function<void()> repaint_;
    TForm_clip* clip_ = nullptr;
    TForm_INFO* info_ = nullptr;
};

}  // namespace orvanta
