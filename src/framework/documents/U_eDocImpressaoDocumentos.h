#pragma once

// TF_eDocImpressaoDocumentos, "Impressão de Documentos": the transport
// documents of the CT-e selected in an electronic-document console: the
// service contract and the declaration (document models filled per CT-e),
// and the freight letter and trip fuelling report, which the console prints
// itself. The console writes the CT-e ids to the key list under key 16,
// creates the window with itself as owner, shows it modally and releases it.

#include <memory>
#include <string>

#include "framework/reports/C_Print_Form5.h"
#include "framework/documents/U_EditorTexto.h"
#include "framework/documents/U_ModeloDocumento.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/StdCtrls.h"

namespace velta::report {
class Report;
}

// What the window needs of the console that opens it (its owner): the
// freight letters and the trip fuelling report of the console's selected
// CT-e, printed (true) or previewed (false).
class IConsoleDocumentosCTe {
public:
    virtual ~IConsoleDocumentosCTe() = default;
    virtual void imprimeCartaFrete(bool p_imprimir) = 0;
    virtual void previewAbastecimentoViagem(bool p_imprimir) = 0;
};

class TF_eDocImpressaoDocumentos : public TF_Print_Form5 {
    VELTA_UI_CLASS("TF_eDocImpressaoDocumentos")
public:
    explicit TF_eDocImpressaoDocumentos(velta::ui::Component* AOwner,
                                        std::string name = "F_eDocImpressaoDocumentos");
    ~TF_eDocImpressaoDocumentos() override;

    velta::ui::CheckBox chkContrato{this, "chkContrato"};
    velta::ui::CheckBox chkDeclaracao{this, "chkDeclaracao"};
    velta::ui::CheckBox chkCartaFrete{this, "chkCartaFrete"};
    velta::ui::CheckBox chkAbastecimento{this, "chkAbastecimento"};
    // The documents of the CT-e under key 16, one row per document.
    velta::db::Query ppQ_Reports{"ppQ_Reports"};
    velta::db::DataSource ppDS_Reports{&ppQ_Reports, "ppDS_Reports"};

    void FormShow(velta::ui::Component* Sender) override;
    // Visualiza and Imprime (both through the base's click guard).
    void B_VisualizaClick(velta::ui::Component* Sender) override;

    // The window's state.
    std::string Software;  // "WORD", "OPENOFFICE" or "NENHUM", found on opening
    std::unique_ptr<velta::report::Report> CurrentReport;
    TEditorTexto Editor;  // DiretorioTemp, MSWord, DocWord, OpenOffice, DocOpenOffice
    TConsultasModelo Consultas{"RBspd_"};
    int cont = 0;         // model documents produced in the current run
    std::string pDevice;  // the current printer, read before printing

private:
    // Produces the document of the current row of the list.
    void DocumentoRelatorio(bool imprimir);
    void DocumentoEditor(bool imprimir, velta::ui::Component* Sender);
    IConsoleDocumentosCTe* Console() const;
};

extern TF_eDocImpressaoDocumentos* F_eDocImpressaoDocumentos;
