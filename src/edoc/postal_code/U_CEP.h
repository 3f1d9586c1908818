#pragma once

// TF_CEP ("Pesquisa CEP"): Brazilian postal codes through the postal-code
// web service (SOAP service IJQZCep). Consulta resolves one postal code and
// keeps it, with its city, in VELTA_FIN.CEP and VELTA_FIN.CIDADE; Pesquisa
// is the search dialog by address. The service's address and access key are
// installation settings (CepUrlServico, CepChaveServico).

#include <string>
#include <vector>

#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/MemTable.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

// The last postal code found.
struct TDadosCEP {
    double IDCidade = 0;
    std::string CodigoMunicipio;
    std::string CEP;  // 99999-999
    std::string Endereco;
    std::string UF;
    std::string Municipio;
    std::string Bairro;
};

// One record of the service's CepStructArray, fields in the service's order.
struct CepStruct {
    std::string cod_munic;
    std::string cep;  // eight digits
    std::string endereco;
    std::string uf;
    std::string nome_munic;
    std::string bairro;
};
using CepStructArray = std::vector<CepStruct>;

class TF_CEP : public velta::ui::Form {
    VELTA_UI_CLASS("TF_CEP")
public:
    static constexpr int kEncontrado = 0;
    static constexpr int kNaoEncontrado = -1;
    static constexpr int kCancelado = -2;
    static constexpr int kFalhaComunicacao = 9;

    explicit TF_CEP(velta::ui::Component* AOwner, std::string name = "F_CEP");
    ~TF_CEP() override;

    velta::ui::Panel Panel1{this, "Panel1"};
    velta::ui::Label Label1{this, "Label1"};
    velta::ui::Edit edtMunic{this, "edtMunic"};
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::Edit edtUf{this, "edtUf"};
    velta::ui::Label Label3{this, "Label3"};
    velta::ui::Edit edtEnd{this, "edtEnd"};
    velta::ui::Label Label4{this, "Label4"};
    velta::ui::Edit edtBairro{this, "edtBairro"};
    velta::ui::Label Label5{this, "Label5"};
    velta::ui::SpinEdit spnLimite{this, "spnLimite"};
    velta::ui::Label Label6{this, "Label6"};
    velta::ui::Panel Panel_ToolBar{this, "Panel_ToolBar"};
    velta::ui::ToolBar ToolBar1{this, "ToolBar1"};
    velta::ui::Button B_OK{this, "B_OK"};
    velta::ui::Button B_Cancela{this, "B_Cancela"};
    velta::ui::Button B_Localizar{this, "B_Localizar"};
    velta::db::MemTable CDS{"CDS"};
    velta::db::DataSource DataSource1{&CDS, "DataSource1"};
    velta::ui::DBGrid DBGrid1{this, "DBGrid1"};
    velta::ui::PopupMenu PopupMenu1{this, "PopupMenu1"};
    velta::ui::MenuItem Localizar1{this, "Localizar1"};
    velta::ui::MenuItem N1{this, "N1"};
    velta::ui::MenuItem OK1{this, "OK1"};
    velta::ui::MenuItem Cancela1{this, "Cancela1"};

    TDadosCEP Dados;

    // pCEP as "99999-999": 0 found (Dados filled, local tables in step), -1
    // unknown to the service, 9 any failure (no service configured, service
    // unreachable, error reply, database error).
    int Consulta(const std::string& pCEP);
    // The search dialog: Consulta of the chosen row's postal code when closed
    // with OK, else -2.
    int Pesquisa();
    void Inicializa();
    // Makes sure the city and the postal code of Dados exist locally.
    void SincronizaTabelas();

    void B_LocalizarClick(velta::ui::Component* Sender);
    void DBGrid1DblClick(velta::ui::Component* Sender);

private:
    void RecriaCDS();
};

extern TF_CEP* F_CEP;

// The postal-code service's address (setting CEP_URL) and access key
// (CEP_CHAVE): the environment (VELTA_CEP_URL, VELTA_CEP_CHAVE) or the
// library's settings file. Empty when not configured. The key is never
// logged or shown.
std::string CepUrlServico();
std::string CepChaveServico();

// "12345678" -> "12345-678"; other texts unchanged.
std::string CepComTraco(const std::string& cep);
