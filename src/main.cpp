#include "Application.h"
#include "Graf.h"

int main(int argc, char* argv[])
{
    TApplication Application(argc, argv);
    Application.SetTitle(QStringLiteral("Поиск кратчайшего пути"));
    Application.SetIcon(QStringLiteral(":/icon.svg"));
    Application.CreateForm<TMainForm>();
    return Application.Run();
}
