#include "cli/convert_command.h"

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "cli/convert_options.h"
#include "cli/edit_options.h"
#include "platform/event_loop.h"
#include "cli/source_adding.h"
#include "cli/startup.h"
#include "cli/subtitle_choice.h"
#include "cli/terminal_run_ui.h"
#include "cli/text_rendering.h"
#include "conversion/command_builder.h"
#include "conversion/conversion_run.h"
#include "core/profile_apply.h"
#include "core/settings_store.h"
#include "editing/output_effects.h"
#include "platform/desktop_actions.h"
#include "platform/program_folder.h"

namespace orvanta::cli {

namespace {

std::atomic<bool> gInterrupted{false};

void OnInterrupt(int)
{
    gInterrupted = true;
}

class InterruptGuard {
public:
    InterruptGuard()
    {
        gInterrupted = false;
        struct sigaction action {};
        action.sa_handler = OnInterrupt;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &previous_);
        sigaction(SIGTERM, &action, &previousTerm_);
    }
    ~InterruptGuard()
    {
        sigaction(SIGINT, &previous_, nullptr);
        sigaction(SIGTERM, &previousTerm_, nullptr);
    }

private:
    struct sigaction previous_ {};
    struct sigaction previousTerm_ {};
};

bool Queueable(const TDVDItem& t)
{
    return t.Checked && !t.Converted && !t.Downloading;
}

int PrintDryRun(TaskList& tasks, const BuildSettings& build)
{
    for (int i = 0; i < tasks.Count(); ++i) {
        TDVDItem& t = tasks[i];
        if (!Queueable(t))
            continue;
        BuildResult built;
        if (!BuildOutputOptions(t, build, built))
            continue;
        const TInputOptions input = BuildInputOptions(t, build);
        std::printf("input: %s\ninput options: %s\noutput: %s\noutput options: %s\n\n", input.FileName.c_str(),
                    input.Options.c_str(), built.output.FileName.c_str(), built.output.Options.c_str());
    }
    return 0;
}

RunSettings RunSettingsFrom(const SettingsStore& store, const ConvertOptions& options, const BuildSettings& build)
{
    RunSettings run;
    run.build = build;
    run.batchCountItem = options.parallel.value_or(store.BatchCount());
    run.threadPriority = store.ThreadMode();
    run.completion = CompletionAction::NoAction;
    run.playSound = false;
    run.processorCount = ProcessorCount();
    run.outputDirSetting = store.OutputDIR();
    return run;
}

bool AnyTaskWithOldFilm(TaskList& tasks)
{
    for (int i = 0; i < tasks.Count(); ++i)
        if (tasks[i].OldFilm != 0)
            return true;
    return false;
}

int Convert(TaskList& tasks, const RunSettings& settings, bool addFailures)
{
    OutputEffects effects(settings.build.programDir);
    if (AnyTaskWithOldFilm(tasks) && !effects.OldFilmReady()) {
        std::fprintf(stderr, "orvanta-cli convert: the old-film clip %s cannot be read\n",
                     OldFilmClip::PathIn(settings.build.programDir).c_str());
        return 1;
    }
    EventLoop loop;
    TFFEncoder engine(loop.Poster());
    ProgressView view(isatty(STDERR_FILENO) == 1);
    TerminalRunUi ui(loop, view, tasks);
    NoDesktop desktop;
    ConversionRun run(engine, tasks, ui, desktop, desktop);

    bool allEnded = false;
    engine.OnProgress = [&](const TProgressInfo& info) {
        run.UpdateProgress(info);
        if (run.Running())
            view.Draw(tasks);
    };
    engine.OnTerminate = [&](const TTerminateInfo& info) {
        const bool extracting = run.ExtractingSubtitles();
        run.TaskEnded(info);
        if (info.TaskIndex >= 0 && info.Finished && run.Running()) {
            view.Draw(tasks);
            std::printf("%s\n", engine.GetOutputOptions(info.TaskIndex).FileName.c_str());
            std::fflush(stdout);
        }
        if (info.TaskIndex < 0 && !run.Running() && !extracting)
            allEnded = true;
    };

    engine.OnVideoInputHook = [&](THookInfo& info) { run.DrawInputFrame(info); };
    engine.OnVideoOutputHook = [&](THookInfo& info) {
        if (const TDVDItem* t = run.HookTask(info))
            effects.Draw(*info.Frame, *t);
    };

    InterruptGuard interrupts;
    if (!run.StartRun(settings))
        return 1;
    std::vector<int> rows;
    for (int e = 0; e < engine.TaskCount(); ++e)
        rows.push_back(run.ListIndexOf(e));
    view.SetRows(rows);
    view.Draw(tasks);

    bool cancelling = false;
    auto lastTick = std::chrono::steady_clock::now();
    loop.RunUntil([&] { return allEnded; },
                  [&] {
                      if (gInterrupted && !cancelling) {
                          cancelling = true;
                          std::fprintf(stderr, "\nCancelling...\n");
                          run.CancelRun();
                      }
                      const auto now = std::chrono::steady_clock::now();
                      if (now - lastTick >= std::chrono::seconds(1)) {
                          lastTick = now;
                          if (ui.ProgressTimerOn())
                              run.UpdateRemainingTimes();
                      }
                  },
                  std::chrono::milliseconds(100));
    view.Draw(tasks);
    view.Finish();

    std::vector<std::string> unfinished;
    for (int index : rows)
        if (index >= 0 && index < tasks.Count() && !tasks[index].Converted)
            unfinished.push_back(tasks[index].SourceFile);
    if (run.Cancelled() && !unfinished.empty()) {
        std::fprintf(stderr, "Conversion cancelled. Not converted:\n");
        for (const auto& f : unfinished)
            std::fprintf(stderr, "  %s\n", f.c_str());
    }
    if (gInterrupted)
        return 130;
    return unfinished.empty() && !addFailures && ui.NoticeCount() == 0 ? 0 : 1;
}

}  // namespace

int RunConvertCommand(const std::vector<std::string>& args)
{
    ConvertOptions options;
    std::string error;
    if (!ParseConvertOptions(args, options, error)) {
        std::fprintf(stderr, "orvanta-cli convert: %s\n", error.c_str());
        return 2;
    }
    ProfileCatalog catalog;
    if (int code = LoadCatalogOrFail(catalog); code != 0)
        return code;
    const std::string programDir = ProgramFolder();
    const SettingsStore store(programDir);

    const int profile = options.profile.value_or(DefaultProfileIndex(catalog));
    if (profile < 0 || profile >= catalog.Count()) {
        std::fprintf(stderr, "orvanta-cli convert: there is no profile %d; the catalog holds 0 to %d\n", profile,
                     catalog.Count() - 1);
        return 2;
    }

    BuildSettings build;
    build.vbr = options.vbrLevel.has_value();
    build.vbrLevel = options.vbrLevel.value_or(1);
    build.normItem = options.normItem;
    build.coreNumber = options.cores.value_or(store.CpuCore() + 1);
    build.programDir = programDir;
    build.outputFolder = WithTrailingSlash(options.outputFolder.value_or(store.OutputDIR()));
    std::error_code ec;
    std::filesystem::create_directories(build.outputFolder, ec);
    if (!FolderExists(build.outputFolder)) {
        std::fprintf(stderr, "orvanta-cli convert: cannot create the output folder %s\n", build.outputFolder.c_str());
        return 2;
    }

    TaskList tasks;
    const bool addFailures = !AddCommandLineFiles(options.files, catalog.At(profile), profile, tasks);
    if (tasks.Empty())
        return 1;
    ApplyProfileToTasks(tasks, catalog.At(profile), profile);
    if (options.trimStart) {
        for (int i = 0; i < tasks.Count(); ++i) {
            TDVDItem& t = tasks[i];
            t.TrimSet = true;
            t.TrimStart = std::min(*options.trimStart, t.Duration);
            t.TrimEnd = std::min(*options.trimEnd, t.Duration);
        }
    }
    if (!ApplyEditOptions(options, tasks, error)) {
        std::fprintf(stderr, "orvanta-cli convert: %s\n", error.c_str());
        return 2;
    }
    if (!ChooseSubtitles(tasks, options, error)) {
        std::fprintf(stderr, "orvanta-cli convert: %s\n", error.c_str());
        return 1;
    }
    if (options.dryRun)
        return PrintDryRun(tasks, build);
    std::optional<TextRendering> text;
    if (options.subtitleFile || options.subtitleTrack)
        text.emplace();
    return Convert(tasks, RunSettingsFrom(store, options, build), addFailures);
}

}  // namespace orvanta::cli
