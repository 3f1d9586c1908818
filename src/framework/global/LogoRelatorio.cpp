/*
 * Places a logo picture in a report band and later fills it from the current company's stored
 * image, using the picture's Tag to remember that loading was tried.
 */
#include "framework/global/LogoRelatorio.h"

#include <exception>

#include "framework/global/Lookups.h"
#include "platform/report/Band.h"
#include "platform/report/GraphicElements.h"

velta::report::Image& AdicionarLogoRelatorio(velta::report::Band& banda, const std::string& nome,
                                             double topo, double largura, double altura) {
    velta::report::Image& logo = banda.Add<velta::report::Image>(nome);
    logo.Left = 0;
    logo.Top = topo;
    logo.Width = largura;
    logo.Height = altura;
    logo.Stretch = true;
    logo.MaintainAspectRatio = true;
    return logo;
}

void CarregarLogoRelatorio(velta::report::Image& imagem) {
    if (!imagem.Visible || imagem.Tag != 0)
        return;
    // Set before the attempt, so a missing or unreadable logo is not queried again; a hidden
    // picture returns earlier and stays untried.
    imagem.Tag = 1;
    try {
        if (const auto bytes = LogotipoEmpresa())
            imagem.LoadFromBytes(*bytes);
    } catch (const std::exception&) {
        imagem.Clear();
    }
}
