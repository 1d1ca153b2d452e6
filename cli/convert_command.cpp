/*
 * Turns the arguments of a convert command into a list of tasks and runs them as one batch. The
 * tasks are edited in a fixed order: files are added, the profile is applied, and trim, picture
 * edits and subtitles are laid over it. After that the batch is either printed as a dry run or
 * handed to Convert with its run settings. There the engine's callbacks feed the run, the progress
 * view and the JSON events while the event loop turns, and the state of the tasks afterwards
 * decides the exit status.
 */
#include "cli/convert_command.h"

#include <unistd.h>

extern "C" {
#include <libavutil/log.h>
}

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <set>
#include <optional>

#include "cli/convert_options.h"
#include "cli/interrupt_guard.h"
#include "cli/print_line.h"
#include "cli/run_loop.h"
#include "cli/run_events_json.h"
#include "cli/edit_options.h"
#include "platform/event_loop.h"
#include "cli/source_adding.h"
#include "cli/startup.h"
#include "cli/subtitle_choice.h"
#include "cli/terminal_run_ui.h"
#include "cli/text_rendering.h"
#include "conversion/command_builder.h"
#include "conversion/conversion_run.h"
#include "conversion/remaining_time.h"
#include "conversion/settings_apply.h"
#include "core/profile_apply.h"
#include "core/settings_lists.h"
#include "core/settings_store.h"
#include "editing/output_effects.h"
#include "platform/desktop_actions.h"
#include "platform/program_folder.h"

namespace orvanta::cli {

namespace {

// Entries that fail this test are passed over by the dry run without counting against its result.
bool Queueable(const TDVDItem& t)
{
    return t.Checked && !t.Converted && !t.Downloading;
}

// True when every queueable task would be handed to the engine.
bool PrintDryRun(TaskList& tasks, BuildSettings build)
{
    // One set serves the whole listing, so each build can see the paths claimed before it. build
    // is a by-value copy, so the pointer to this local never reaches the caller's settings.
    std::set<std::string> claimed;
    build.claimedOutputs = &claimed;
    bool all = true;
    for (int i = 0; i < tasks.Count(); ++i) {
        TDVDItem& t = tasks[i];
        if (!Queueable(t))
            continue;
        BuildResult built;
        if (!BuildOutputOptions(t, build, built)) {
            // A failed build without a refusal text skips the task silently and leaves the result
            // true.
            if (!built.refusal.empty()) {
                std::fprintf(stderr, "%s\n", NoticeLines(FailureNotice(t.DisplayName + t.OutputExt, built.refusal)).c_str());
                all = false;
            }
            continue;
        }
        const TInputOptions input = BuildInputOptions(t, build);
        std::printf("input: %s\ninput options: %s\noutput: %s\noutput options: %s\n\n", input.FileName.c_str(),
                    input.Options.c_str(), built.output.FileName.c_str(), built.output.Options.c_str());
    }
    return all;
}

RunSettings RunSettingsFrom(const SettingsStore& store, const ConvertOptions& options, const BuildSettings& build)
{
    RunSettings run;
    run.build = build;
    // --parallel is taken as it stands; without it, a batch count chosen in
    // the Options window runs as it does there, and "Auto" fills the machine.
    run.batchCountItem = options.parallel.value_or(store.BatchCount());
    // Zero means no fixed count. With --parallel 3 both counts are 3 and fillMachine is false;
    // without the option and with a stored 0, fixedParallel is 0 and fillMachine is true.
    run.fixedParallel = options.parallel.value_or(0);
    run.fillMachine = run.batchCountItem == 0;
    run.threadPriority = store.ThreadMode();
    run.completion = CompletionAction::NoAction;
    run.playSound = false;
    run.processorCount = ProcessorCount();
    run.outputDirSetting = store.OutputDIR();
    return run;
}

// Lets Convert insist on a readable clip only when some task has the effect set.
bool AnyTaskWithOldFilm(TaskList& tasks)
{
    for (int i = 0; i < tasks.Count(); ++i)
        if (tasks[i].OldFilm != 0)
            return true;
    return false;
}

int Convert(TaskList& tasks, const RunSettings& settings, int importFailures, bool json)
{
    OutputEffects effects(settings.build.programDir);
    if (AnyTaskWithOldFilm(tasks) && !effects.OldFilmReady()) {
        std::fprintf(stderr, "orvanta-cli convert: the old-film clip %s cannot be read\n",
                     OldFilmClip::PathIn(settings.build.programDir).c_str());
        return 1;
    }
    // The order of these declarations is an order of lifetimes: the engine and ui use the loop,
    // and the run uses the engine, ui and desktop. Locals are destroyed in reverse, so each goes
    // before what it was built on.
    EventLoop loop;
    TFFEncoder engine(loop.Poster());
    ProgressView view(isatty(STDERR_FILENO) == 1, !json);
    TerminalRunUi ui(loop, view, tasks);
    NoDesktop desktop;
    ConversionRun run(engine, tasks, ui, desktop, desktop);

    bool allEnded = false;
    int failed = 0;
    // Last percent printed for each engine task. It stays empty until StartRun has returned.
    std::vector<int> lastPercent;
    // Engine task numbers are not list positions, so they go through ListIndexOf; a number without
    // a place in the list gives an empty name.
    const auto sourceOf = [&](int engineTask) {
        const int index = run.ListIndexOf(engineTask);
        return index >= 0 && index < tasks.Count() ? tasks[index].SourceFile : std::string();
    };
    engine.OnProgress = [&](const TProgressInfo& info) {
        run.UpdateProgress(info);
        if (!run.Running())
            return;
        view.Draw(tasks);
        const int index = run.ListIndexOf(info.TaskIndex);
        // The size test drops JSON progress that arrives before lastPercent is filled, which would
        // otherwise index past its end.
        if (json && index >= 0 && static_cast<size_t>(info.TaskIndex) < lastPercent.size()) {
            const TDVDItem& t = tasks[index];
            int& last = lastPercent[static_cast<size_t>(info.TaskIndex)];
            // Prints a line only when the whole percent changes: reports of 41, 41 and 42 give two
            // lines.
            if (t.ProgressPercent != last) {
                last = t.ProgressPercent;
                // A negative remainder is passed on as -1.0; otherwise the value is divided down
                // to seconds, so 2500000 becomes 2.5.
                const int64_t remaining = RemainingTime(t.ElapsedTime, t.ProgressPercent);
                PrintLine(ProgressEvent(info.TaskIndex, t.SourceFile, t.ProgressPercent,
                                        remaining < 0 ? -1.0 : static_cast<double>(remaining) / 1e6));
            }
        }
    };
    engine.OnTerminate = [&](const TTerminateInfo& info) {
        // Read before TaskEnded, which may move the run on from extraction; the tests below need
        // the state in which the event arrived.
        const bool extracting = run.ExtractingSubtitles();
        if (info.TaskIndex >= 0 && info.Failed && !extracting)
            ++failed;
        run.TaskEnded(info);
        if (info.TaskIndex >= 0 && run.Running()) {
            view.RowEnded(run.ListIndexOf(info.TaskIndex));
            view.Draw(tasks);
            const std::string output = engine.GetOutputOptions(info.TaskIndex).FileName;
            if (json && info.Finished)
                PrintLine(DoneEvent(info.TaskIndex, sourceOf(info.TaskIndex), output));
            else if (json && info.Failed)
                PrintLine(FailedEvent(info.TaskIndex, sourceOf(info.TaskIndex), info.FailMessage));
            else if (info.Finished) {
                // The bars on stderr and the path on stdout may share one terminal, so the view is
                // suspended before the path is written.
                view.Suspend();
                PrintLine(output);
            }
        }
        // A negative index reports the end of an engine pass, not of one task. The end of the
        // subtitle extraction pass must not set the flag, or the loop would stop before the
        // conversion.
        if (info.TaskIndex < 0 && !run.Running() && !extracting)
            allEnded = true;
    };

    engine.OnVideoOutputHook = [&](THookInfo& info) {
        run.DrawOutputFrame(info, [&](Bitmap& frame, const TDVDItem& t) { effects.Draw(frame, t); });
    };

    InterruptGuard interrupts;
    // Every return from here on goes through this helper, so a JSON reader gets a closing event
    // even when StartRun refuses.
    const auto ended = [&](int converted, int exitCode) {
        if (json)
            PrintLine(EndedEvent(converted, failed, importFailures, run.Cancelled(), exitCode));
        return exitCode;
    };
    if (!run.StartRun(settings))
        return ended(0, 1);
    std::vector<int> rows;
    for (int e = 0; e < engine.TaskCount(); ++e) {
        rows.push_back(run.ListIndexOf(e));
        if (json)
            PrintLine(QueuedEvent(e, sourceOf(e), engine.GetOutputOptions(e).FileName, run.Parallel()));
    }
    // No real percent equals -1, so even a first report of 0 is printed.
    lastPercent.assign(rows.size(), -1);
    view.SetRows(rows);
    view.Draw(tasks);

    RunBatchLoop(loop, engine, run, view, ui, [&] { return allEnded; });
    // Rows that got no end event, as after an interrupt, are closed here. The others are closed a
    // second time, which RowEnded has to bear.
    for (int index : rows)
        view.RowEnded(index);
    view.Draw(tasks);
    view.Finish();

    // Judged by each task's Converted flag and not by the failed counter, so tasks that were
    // cancelled or never begun are listed too.
    std::vector<std::string> unfinished;
    for (int index : rows)
        if (index >= 0 && index < tasks.Count() && !tasks[index].Converted)
            unfinished.push_back(tasks[index].SourceFile);
    if (!unfinished.empty()) {
        // "Cancelled" only when someone cancelled; failures said why already.
        std::fprintf(stderr, "%s\n", run.Cancelled() ? "Conversion cancelled. Not converted:" : "Not converted:");
        for (const auto& f : unfinished)
            std::fprintf(stderr, "  %s\n", f.c_str());
    }
    const int converted = static_cast<int>(rows.size() - unfinished.size());
    // An interrupt outranks the other results; 130 is the shell's usual status for a process ended
    // by SIGINT, 128 + 2.
    if (InterruptGuard::Interrupted())
        return ended(converted, 130);
    // Four of four tasks converted still gives 1 if another file could not be imported or the ui
    // showed a notice.
    return ended(converted, unfinished.empty() && importFailures == 0 && ui.NoticeCount() == 0 ? 0 : 1);
}

}  // namespace

int RunConvertCommand(const std::vector<std::string>& args)
{
    // FFmpeg's own log lines would break into the progress bars; the notices
    // of failed files and tasks carry FFmpeg's reason already.
    av_log_set_level(AV_LOG_QUIET);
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

    const int profile = CommandProfileIndex(catalog, options.profile, "convert");
    if (profile < 0)
        return 2;

    BuildSettings build;
    build.vbr = options.vbrLevel.has_value();
    build.vbrLevel = options.vbrLevel.value_or(1);
    // The stored value is raised by one, so 0 gives 1 and 3 gives 4, while --cores is taken as it
    // stands.
    build.coreNumber = options.cores.value_or(store.CpuCore() + 1);
    build.programDir = programDir;
    build.outputFolder = WithTrailingSlash(options.outputFolder.value_or(store.OutputDIR()));
    // A dry run changes nothing on disk: the folder is only looked at.
    if (!options.dryRun && !MakeOutputFolder(build.outputFolder, "convert"))
        return 2;

    TaskList tasks;
    // Files that cannot be added do not stop the others; their count is kept for the exit status.
    const int importFailures = AddCommandLineFiles(options.files, catalog.At(profile), profile, tasks);
    if (tasks.Empty()) {
        if (options.json)
            PrintLine(EndedEvent(0, 0, importFailures, false, 1));
        return 1;
    }
    ApplyProfileToTasks(tasks, catalog.At(profile), profile);
    // The build settings the Setting window's lists would give this profile.
    ApplyListsToBuildSettings(FillSettingsLists(catalog.At(profile), tasks[0]), build);
    // Comes after the lists have been applied, so that the option wins over the norm they give.
    if (options.normItem)
        build.normItem = *options.normItem;
    if (options.trimStart) {
        for (int i = 0; i < tasks.Count(); ++i) {
            TDVDItem& t = tasks[i];
            t.TrimSet = true;
            t.TrimStart = *options.trimStart;
            // trimEnd is read without a test of its own, so the parser must set it whenever it
            // sets trimStart. An end of 90 on a Duration of 60 becomes 60.
            t.TrimEnd = std::min(*options.trimEnd, t.Duration);
            // One refused section ends the whole command before a conversion has begun, instead of
            // leaving that task out.
            if (const std::string why = SectionRefusal(t); !why.empty()) {
                std::fprintf(stderr, "orvanta-cli convert: %s: %s\n", t.SourceFile.c_str(), why.c_str());
                return 2;
            }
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
    // Placed after the edits and the subtitle choice so that the printed options reflect them.
    // PrintDryRun is called first in the condition, so the listing appears even when an import
    // failed.
    if (options.dryRun)
        return PrintDryRun(tasks, build) && importFailures == 0 ? 0 : 1;
    // Declared outside the if so that it lives until Convert has returned; it is built only when a
    // subtitle option is given.
    std::optional<TextRendering> text;
    if (options.subtitleFile || options.subtitleTrack)
        text.emplace();
    return Convert(tasks, RunSettingsFrom(store, options, build), importFailures, options.json);
}

}  // namespace orvanta::cli
