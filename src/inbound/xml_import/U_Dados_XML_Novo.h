#pragma once

// TF_Dados_XML_Novo ("Dados XML"): where the document to import comes from.
// An NF-e by its access key from the company's XML store (the fiscal
// document server's GET nfe/xml, Basic authentication, the store's access
// set of the company's NF-e parameters), a CT-e from one file, or the CT-e
// whose file name holds a key from a folder of XML files (moved to a backup
// folder after a previous-version save). The layout version chooses the
// import form (NF-e 4.00 and CT-e 3.00 / 4.00 the newest, NF-e 3.10 and the
// other CT-e the previous-version form, NF-e 2.00 and CT-e 1.04 the legacy
// form, which reads this dialog's values through its source); the checks that need the whole
// document (duplicate key, recipient, supplier) run before the form shows.
// The last folders chosen stay in the user's preferences.

#include <memory>
#include <string>
#include <vector>

#include "framework/forms/C_Form5.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

class TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
class TF_Nota_Entrada_DE_PARA_Produtos;
struct TOrigemImportacaoXml;

class TF_Dados_XML_Novo : public TF_Single_Form5 {
    VELTA_UI_CLASS("TF_Dados_XML_Novo")
public:
    explicit TF_Dados_XML_Novo(velta::ui::Component* AOwner);
    ~TF_Dados_XML_Novo() override;

    velta::ui::Label lblTipoDocumento{this, "lblTipoDocumento"};
    velta::ui::RadioGroup RGPTIPO{this, "RGPTIPO"};
    velta::ui::Label lblTipoImportacao{this, "lblTipoImportacao"};
    velta::ui::RadioGroup RGTipoImportacao{this, "RGTipoImportacao"};
    velta::ui::Label lblComando{this, "lblComando"};
    velta::ui::Edit edt_ChaveAcesso{this, "edt_ChaveAcesso"};
    velta::ui::SpeedButton b_arquivo{this, "b_arquivo"};
    velta::ui::SpeedButton btnImportacaoPasta{this, "btnImportacaoPasta"};
    velta::ui::Label lblCaminhoBackup{this, "lblCaminhoBackup"};
    velta::ui::Edit edtCaminhoBackup{this, "edtCaminhoBackup"};
    velta::ui::SpeedButton btnCaminhoBackup{this, "btnCaminhoBackup"};
    velta::ui::Label lblChaveAcesso{this, "lblChaveAcesso"};
    velta::ui::Edit edtChaveAcesso{this, "edtChaveAcesso"};
    velta::ui::SpeedButton B_Importa{this, "B_Importa"};
    velta::ui::PopupMenu PopupMenu1{this, "PopupMenu1"};
    velta::ui::MenuItem Importar1{this, "Importar1"};
    velta::ui::OpenDialog OpenDialog1{this, "OpenDialog1"};

    // The company given to ImportaXML.
    velta::rtl::Variant codEmpresa;
    // Scheme, host and port of the XML store.
    std::string ServerURL;
    // The field delimiter of the store's error replies.
    std::string delimitador;
    // The recipient's CNPJ (or CPF) of the document being imported.
    const std::string& CNPJDestinatario() const { return FCNPJDestinatario; }
    void SetCNPJDestinatario(const std::string& v) { FCNPJDestinatario = v; }
    // Set by the opener: only CT-e may be imported.
    bool FNotaEntradaNovo = false;
    // An NF-e is read from a file instead of the XML store.
    bool vAtivaModoDesenvolvedor = false;
    // The text of the file the folder source found, its folder, the backup
    // folder and its name.
    std::vector<std::string> sXML;
    std::string CaminhoChaveAcesso, CaminhoChaveAcessoBackup;
    std::string ArquivoChaveAcesso;

    // The company's store access set checked and kept, then the dialog.
    void ImportaXML(velta::ui::Component* Sender, const velta::rtl::Variant& CodigoEmpresa);
    void B_ImportaClick(velta::ui::Component* Sender);
    // The import form that fits the version of the text, loaded (CT-e).
    void inicializaDePara(const std::vector<std::string>& sXML, const std::string& sEspecie);
    std::string retornaVersao(const std::vector<std::string>& sfile, const std::string& retorno);
    void salvarRegistro(const std::string& dir, const std::string& campo);
    std::string carregarRegistro(const std::string& campo);
    // The file of the last folder import into the backup folder.
    void moverXML();
    std::string retiraCaracteres(const std::string& retorno);

    void FormCreate(velta::ui::Component* Sender) override;
    void FormShow(velta::ui::Component* Sender) override;
    void rdgTipoDocumentoClick(velta::ui::Component* Sender);
    void RGTipoImportacaoClick(velta::ui::Component* Sender);
    void b_arquivoClick(velta::ui::Component* Sender);
    void btnImportacaoPastaClick(velta::ui::Component* Sender);
    void btnCaminhoBackupClick(velta::ui::Component* Sender);
    void edt_ChaveAcessoExit(velta::ui::Component* Sender);
    void edtCaminhoBackupExit(velta::ui::Component* Sender);
    void FormKeyDown(velta::ui::Component* Sender, velta::ui::Word& Key,
                     velta::ui::ShiftState Shift);

private:
    bool Cte() const { return RGPTIPO.ItemIndex() == 1; }
    bool Pasta() const { return RGTipoImportacao.ItemIndex() == 1; }
    void MostraPasta(bool pasta);
    // The NF-e text from the store (or, in developer mode, a file).
    std::string XmlNFe(const std::string& chave);
    // Creates the import form of the version, loads the text into it; the
    // form is left in `form_`.
    void CriaFormulario(const std::string& versao, const std::string& especie,
                        const std::string& texto);
    // The NF-e checks of the whole document; false when refused (the form
    // freed).
    bool ConfereNFe();
    void LiberaFormulario();

    std::string FCNPJDestinatario;
    // The company's NF-e environment ("1" production) and state.
    std::string ambienteNFe_, ufEmpresa_;
    std::string usuario_, senha_, grupo_, cnpj_;
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo* form_ = nullptr;
    // The legacy form of NF-e 2.00 and CT-e 1.04, with what it reads of this
    // dialog (kind, key, company, the store's address and login).
    TF_Nota_Entrada_DE_PARA_Produtos* legado_ = nullptr;
    std::unique_ptr<TOrigemImportacaoXml> origemLegado_;
    // The issuer's CNPJ, the recipient and the XML text of the form loaded.
    std::string CnpjEmitenteCarregado() const;
    std::string DestinatarioCarregado() const;
    void FornecedorCarregado(double fornecedor);
};

extern TF_Dados_XML_Novo* F_Dados_XML_Novo;
