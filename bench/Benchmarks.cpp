// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// Figures for the route calculation and the window's commands at every size,
// and each command at 1,000 cities against reading the same table once.
// Run with `make bench`.

#include "Application.h"
#include "Graf.h"
#include "Median.h"
#include "Random.h"

#include <QCoreApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <limits>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t Unlimited = std::numeric_limits<std::int64_t>::max();

enum class TFill { Random, Complete };

const char* FillName(TFill Fill)
{
    return Fill == TFill::Random ? "random" : "complete";
}

// A shown main window holding Cities cities, the first one selected, and a
// table filled by the random command or with a road between every pair.
std::unique_ptr<TMainForm> Window(int Cities, TFill Fill)
{
    RandomGenerator() = TRandomGenerator();
    auto form = std::make_unique<TMainForm>();
    for (int i = 0; i < Cities; ++i)
        form->LBCities->Items().Add(QStringLiteral("Город %1").arg(i));
    form->BFillGrid->Click();
    if (Fill == TFill::Random) {
        form->BRandomValues->Click();
    } else {
        for (int col = 1; col <= Cities; ++col)
            for (int row = 1; row <= Cities; ++row)
                if (col != row)
                    form->SGValues->SetCells(col, row, QString::number(20 + (col * 31 + row * 17) % 200));
    }
    form->LBCities->SetItemIndex(0);
    form->show();
    QCoreApplication::processEvents();
    return form;
}

// Runs a command as the user's click would, including the repaint that follows.
void Press(TBitBtn& Button)
{
    Button.Click();
    QCoreApplication::processEvents();
}

// A road from every city to every other, of lengths spread over 20 to 219.
TIntMatrix EveryRoadTable(int Cities)
{
    TIntMatrix matrix(static_cast<std::size_t>(Cities), TIntArray(static_cast<std::size_t>(Cities)));
    for (int from = 0; from < Cities; ++from)
        for (int to = 0; to < Cities; ++to)
            if (from != to)
                matrix[static_cast<std::size_t>(from)][static_cast<std::size_t>(to)] = 20 + (from * 31 + to * 17) % 200;
    return matrix;
}

void CalculationByMethod(benchmark::State& State, int Cities, std::int64_t Budget)
{
    const TIntMatrix matrix = EveryRoadTable(Cities);
    TStringList names;
    for (int i = 0; i < Cities; ++i)
        names.Add(QStringLiteral("Город %1").arg(i));
    for (auto _ : State) {
        TStringList report;
        benchmark::DoNotOptimize(WriteRoutes(names, matrix, 0, Budget, report));
    }
}

void GridToMatrixAlone(benchmark::State& State, int Cities, TFill Fill)
{
    const auto form = Window(Cities, Fill);
    for (auto _ : State) {
        TIntMatrix matrix;
        GridToMatrix(*form->SGValues, Cities, matrix);
        benchmark::DoNotOptimize(matrix.data());
    }
}

void Calculation(benchmark::State& State, int Cities, TFill Fill)
{
    const auto form = Window(Cities, Fill);
    for (auto _ : State)
        Press(*form->BCalculate);
}

// Kilobytes of a line of /proc/self/status, such as VmRSS or VmHWM.
long StatusKilobytes(const std::string& Field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(Field + ":", 0) == 0)
            return std::stol(line.substr(Field.size() + 1));
    return -1;
}

// The most memory a calculation holds at once beyond what the window holds
// before it: the peak resident size during the calculation, less the
// resident size before it.
void CalculationMemory(benchmark::State& State, int Cities, TFill Fill)
{
    const auto form = Window(Cities, Fill);
    double peakMegabytes = 0;
    for (auto _ : State) {
        State.PauseTiming();
        form->MInfo->Lines().Clear();
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5"; // resets the peak to the current size
        const long before = StatusKilobytes("VmRSS");
        State.ResumeTiming();
        Press(*form->BCalculate);
        peakMegabytes = static_cast<double>(StatusKilobytes("VmHWM") - before) / 1024.0;
    }
    State.counters["peak_MB"] = peakMegabytes;
}

// A command on a window of Cities cities; Restore, untimed, undoes what the
// command changed so that every run starts alike.
void Command(benchmark::State& State, int Cities, TBitBtn* TMainForm::*Button,
             void (*Prepare)(TMainForm&), void (*Restore)(TMainForm&, int))
{
    const auto form = Window(Cities, TFill::Random);
    for (auto _ : State) {
        State.PauseTiming();
        if (Prepare)
            Prepare(*form);
        State.ResumeTiming();
        Press(*((*form).*Button));
        State.PauseTiming();
        if (Restore)
            Restore(*form, Cities);
        State.ResumeTiming();
    }
}

void NameNewCity(TMainForm& Form)
{
    Form.ENewCityName->SetText(QStringLiteral("Новый город"));
}

void DeleteLastCity(TMainForm& Form, int)
{
    Form.LBCities->SetItemIndex(Form.LBCities->Items().Count() - 1);
    Form.BCityDel->Click();
}

void SelectFirstCity(TMainForm& Form)
{
    Form.LBCities->SetItemIndex(0);
}

void AddBackFirstCity(TMainForm& Form, int)
{
    Form.ENewCityName->SetText(QStringLiteral("Город 0"));
    Form.BCityAdd->Click();
}

void RefillList(TMainForm& Form, int Cities)
{
    for (int i = 0; i < Cities; ++i)
        Form.LBCities->Items().Add(QStringLiteral("Город %1").arg(i));
    Form.BFillGrid->Click();
}

// Scrolls the table of a window with Cities cities by one page and repaints it.
void ScrollTable(benchmark::State& State, int Cities)
{
    const auto form = Window(Cities, TFill::Random);
    QScrollBar& bar = *form->SGValues->verticalScrollBar();
    for (auto _ : State) {
        bar.setValue(bar.value() + bar.pageStep() > bar.maximum() ? 0 : bar.value() + bar.pageStep());
        form->SGValues->viewport()->repaint();
    }
}

void RegisterAll()
{
    using benchmark::RegisterBenchmark;
    for (const int cities : {8, 9, 10}) {
        RegisterBenchmark(("Calculation/tree/complete/" + std::to_string(cities)).c_str(),
                          CalculationByMethod, cities, Unlimited)->Unit(benchmark::kMillisecond);
        RegisterBenchmark(("Calculation/exact/complete/" + std::to_string(cities)).c_str(),
                          CalculationByMethod, cities, std::int64_t{0})->Unit(benchmark::kMillisecond);
    }
    for (const TFill fill : {TFill::Random, TFill::Complete}) {
        for (const int cities : {100, 500, 1000}) {
            const std::string size = std::string(FillName(fill)) + "/" + std::to_string(cities);
            RegisterBenchmark(("GridToMatrix/" + size).c_str(), GridToMatrixAlone, cities, fill)
                ->Unit(benchmark::kMillisecond);
            RegisterBenchmark(("BCalculateClick/" + size).c_str(), Calculation, cities, fill)
                ->Unit(benchmark::kMillisecond);
        }
        RegisterBenchmark((std::string("BCalculateClick/memory/") + FillName(fill) + "/1000").c_str(),
                          CalculationMemory, 1000, fill)
            ->Unit(benchmark::kMillisecond)->Iterations(3);
    }

    constexpr int Cities = 1000;
    struct TCommand {
        const char* Name;
        TBitBtn* TMainForm::*Button;
        void (*Prepare)(TMainForm&);
        void (*Restore)(TMainForm&, int);
    };
    const TCommand commands[] = {
        {"BCityAddClick", &TMainForm::BCityAdd, NameNewCity, DeleteLastCity},
        {"BCityDelClick", &TMainForm::BCityDel, SelectFirstCity, AddBackFirstCity},
        {"BCityClearClick", &TMainForm::BCityClear, nullptr, RefillList},
        {"BFillGridClick", &TMainForm::BFillGrid, nullptr, nullptr},
        {"BClearClick", &TMainForm::BClear, nullptr, nullptr},
        {"BRandomValuesClick", &TMainForm::BRandomValues, nullptr, nullptr},
    };
    RegisterBenchmark("ScrollTable/1000", ScrollTable, Cities)->Unit(benchmark::kMillisecond);
    for (const TCommand& command : commands)
        RegisterBenchmark((std::string("Command/") + command.Name + "/1000").c_str(), Command, Cities,
                          command.Button, command.Prepare, command.Restore)
            ->Unit(benchmark::kMillisecond);
}

// Prints what the console does, then the processor time of each command at
// 1,000 cities as a multiple of GridToMatrix reading the same table in the
// same run: a ratio, which depends far less on the machine than a time.
class TRatioReporter final : public benchmark::ConsoleReporter {
public:
    // In colour on a terminal only, as the library's own reporter.
    TRatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& Runs) override
    {
        ConsoleReporter::ReportRuns(Runs);
        // Each run, or only the medians of repeated runs where the others
        // are not reported.
        for (const Run& run : Runs) {
            if (run.error_occurred)
                continue;
            if (run.run_type == Run::RT_Iteration)
                processorTimes_[run.benchmark_name()].push_back(run.GetAdjustedCPUTime());
            else if (run.aggregate_name == "median")
                medians_[run.run_name.str()] = run.GetAdjustedCPUTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::ostream& out = GetOutputStream();
        out << "\nAt 1000 cities, processor time as a multiple of GridToMatrix reading the same table:\n";
        for (const auto& [name, times] : processorTimes_)
            medians_.try_emplace(name, Median(times));
        for (const auto& [name, time] : medians_) {
            if (!IsCommandAtThousand(name))
                continue;
            const std::string table = name.find("/complete/") != std::string::npos ? "complete" : "random";
            const auto reading = medians_.find("GridToMatrix/" + table + "/1000");
            if (reading == medians_.end())
                continue;
            out << "  " << name << std::string(name.size() < 40 ? 40 - name.size() : 1, ' ') << std::fixed
                << std::setprecision(2) << time / reading->second << "\n";
        }
    }

private:
    static bool IsCommandAtThousand(const std::string& Name)
    {
        const bool command = Name.rfind("Command/", 0) == 0 || Name.rfind("BCalculateClick/", 0) == 0;
        return command && Name.ends_with("/1000") && Name.find("/memory/") == std::string::npos;
    }

    std::map<std::string, std::vector<double>> processorTimes_;
    std::map<std::string, double> medians_;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RegisterAll();
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
