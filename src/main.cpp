#include "Application.h"
#include "Form.h"

int main(int argc, char* argv[])
{
    TApplication Application(argc, argv);
    Application.SetTitle(QStringLiteral("Поиск кратчайшего пути"));
    TForm& form = Application.CreateForm<TForm>();
    form.SetCaption(TApplication::Title());
    return Application.Run();
}
