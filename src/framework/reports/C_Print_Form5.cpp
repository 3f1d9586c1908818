#include "framework/reports/C_Print_Form5.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "framework/forms/C_Global_Form.h"
#include "framework/forms/C_TeclaEnter.h"
#include "framework/global/FilesShell.h"
#include "framework/reports/C_Print_Form.h"
#include "framework/reports/U_Preview.h"
#include "framework/reports/U_RelatorioExportar.h"
#include "framework/search/C_Filter.h"
#include "platform/db/dataset/Query.h"
#include "platform/report/Report.h"
#include "platform/report/Spreadsheet.h"
#include "platform/report/dataset/DBPipeline.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;

namespace {

// The person agrees to replace an existing file (true when there is none).
bool PodeGravar(const std::string& caminho) {
    if (!std::filesystem::exists(caminho))
        return true;
    return MessageBox("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?",
                      ".:: Advertência ::.", MB_YESNO | MB_ICONWARNING) == IDYES;
}

void Exportado() {
    MessageBox("Relatório exportado com sucesso", ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
}

double Caracteres(const std::string& texto) {
    return static_cast<double>(velta::rtl::Utf8Length(texto));
}

}  // namespace

void AbrePlanilha(const std::string& caminho) {
    // The screen's own warning stands for the opener's reason.
    if (FalhaAoAbrirArquivo(caminho).empty())
        return;
    MessageBox(
        "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\nVerifique se algum destes "
        "softwares estão instalado!",
        ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
}

TF_Print_Form5::TF_Print_Form5(Component* AOwner, std::string name)
    : Form(AOwner, std::move(name)) {
    AjustaFormularioBase(*this);
    SetCaption("Relatorio");
    SetKeyPreview(true);
    SetBorderStyle(BorderStyle::bsSingle);
    MontaBarraFerramentas(*this, Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel);
    MontaBotaoBarra(ToolBar1, B_Visualiza, "&Visualiza", "Exibir o relatório em vídeo");
    MontaBotaoBarra(ToolBar1, B_Imprime, "&Imprime", "Imprimir o relatório");
    MontaBotaoBarra(ToolBar1, B_Exportar, "E&xportar");
    B_Exportar.SetVisible(false);
    MontaBotaoBarra(ToolBar1, B_Envia, "&Envia", "Enviar E-mail");
    B_Envia.SetVisible(false);
    ToolButton1.SetParent(&ToolBar1);
    ToolButton1.SetStyle(ToolButtonStyle::tbsDivider);
    MontaBotaoBarra(ToolBar1, B_Sair, "&Sair", "Fechar a janela");

    B_Visualiza.OnClick = Bind(this, &TF_Print_Form5::B_VisualizaClick);
    B_Imprime.OnClick = Bind(this, &TF_Print_Form5::B_ImprimeClick);
    B_Sair.OnClick = Bind(this, &TF_Print_Form5::B_SairClick);
    OnCreate = Bind(this, &TF_Print_Form5::FormCreate);
    OnShow = Bind(this, &TF_Print_Form5::FormShow);
    OnKeyPress = Bind(this, &TF_Print_Form5::FormKeyPress);
}

void TF_Print_Form5::FormCreate(Component* Sender) {
    (void)Sender;
    App().ProcessMessages();
    InstalaGuardaClique(*this, B_Visualiza, BotaoClicado, EventoVisualizaFilho);
    InstalaGuardaClique(*this, B_Imprime, BotaoClicado, EventoImprimeFilho);
    BotaoClicado = false;
}

void TF_Print_Form5::FormShow(Component* Sender) {
    (void)Sender;
}

void TF_Print_Form5::B_VisualizaClick(Component* Sender) {
    (void)Sender;
}

void TF_Print_Form5::B_ImprimeClick(Component* Sender) {
    (void)Sender;
}

void TF_Print_Form5::B_ConfiguraClick(Component* Sender) {
    (void)Sender;
    PrintDialog1.Execute();
}

void TF_Print_Form5::B_SairClick(Component* Sender) {
    (void)Sender;
    Close();
}

void TF_Print_Form5::ToolButton6Click(Component* Sender) {
    (void)Sender;
    Close();
}

void TF_Print_Form5::FormKeyPress(Component* Sender, KeyChar& Key) {
    (void)Sender;
    TrataEnterBase(*this, Key, TEnterNoMemo::FicaNoMemo);
}

void TF_Print_Form5::Preview(Component* Sender, velta::report::Report& Report) {
    (void)Sender;
    VisualizaRelatorio(Report);
}

void TF_Print_Form5::exportar_excel(velta::db::Query& Q_Registro, const std::string& caminho,
                                    int NumeroTotalColunas) {
    if (!PodeGravar(caminho))
        return;
    const int colunas = NumeroTotalColunas > 0
                            ? std::min(NumeroTotalColunas, Q_Registro.FieldCount())
                            : Q_Registro.FieldCount();
    {
        ScopedCursor espera(crSQLWait);
        velta::report::Workbook pasta(caminho);
        velta::report::Workbook::Sheet& planilha = pasta.AddSheet("Plan1");
        std::map<int, double> larguras;
        auto alarga = [&](int c, double largura) {
            double& atual = larguras.try_emplace(c, 8.43).first->second;
            if (atual < largura) {
                atual = largura;
                planilha.SetColumnWidth(c, largura);
            }
        };
        int r = 1;
        for (Q_Registro.First(); !Q_Registro.Eof(); Q_Registro.Next(), ++r) {
            for (int c = 0; c < colunas; ++c) {
                const velta::db::Field& campo = Q_Registro.Fields(c);
                if (r == 1) {
                    planilha.WriteText(0, c, campo.DisplayLabel());
                    alarga(c, Caracteres(campo.DisplayLabel()) + 3);
                }
                const std::string texto = campo.AsString();
                if (!campo.IsNull())
                    alarga(c, Caracteres(texto) + 10);
                double numero = 0;
                velta::rtl::TDateTime data = 0;
                if (velta::rtl::TryStrToFloat(texto, numero))
                    planilha.WriteNumber(r, c, numero);
                else if (velta::rtl::TryStrToDateTime(texto, data))
                    planilha.WriteDateTime(r, c, data, velta::rtl::TimeOf(data) != 0);
                else
                    planilha.WriteText(r, c, texto);
            }
        }
        pasta.Close();
    }
    Exportado();
}

void TF_Print_Form5::exportar_excel2(velta::db::Query& Q_Registro, const std::string& caminho) {
    try {
        XLS.Filename = caminho;
        velta::report::DBPipeline dados("Q_Registro", Q_Registro);
        velta::report::ExportToSpreadsheet(dados, XLS.Filename, "Relatório");
    } catch (const std::exception&) {
        MessageBox(
            "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou "
            "OpenOffice.",
            ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (MessageBox("Exportação concluída! \r\nDeseja visualizar a planilha?",
                   ".:: Processo Concluído ::.", MB_YESNO | MB_ICONQUESTION) == IDYES)
        AbrePlanilha(caminho);
}

void TF_Print_Form5::exportar_pdf(velta::report::Report& ppRelatorio, const std::string& caminho) {
    if (!PodeGravar(caminho))
        return;
    ppRelatorio.DeviceType = "PDFFile";
    ppRelatorio.TextFileName = caminho;
    ppRelatorio.ShowPrintDialog = false;
    ppRelatorio.Print();
    Exportado();
}

void TF_Print_Form5::exportar_relatorio(velta::db::Query& Q_Registro,
                                        velta::report::Report& ppRelatorio,
                                        int NumeroTotalColunas) {
    F_RelatorioExportar = Create<TF_RelatorioExportar>(&App());
    F_RelatorioExportar->Q_Registro = &Q_Registro;
    F_RelatorioExportar->ppRelatorio = &ppRelatorio;
    F_RelatorioExportar->NumeroTotalColunas = NumeroTotalColunas;
    try {
        F_RelatorioExportar->ShowModal();
    } catch (...) {
        Free(F_RelatorioExportar);
        throw;
    }
    Free(F_RelatorioExportar);
}

VELTA_REGISTER_FORM(TF_Print_Form5)
