#pragma once

// TF_Recebimento_Titulo_Conversao_Detalhe, "Detalhes Recebimento": one
// destination title of a conversion (the conversion dialog's current
// Q_Titulo_Destino row) with its look-ups (F3 or the field's button). Saving
// it is a savepoint of the conversion's work.

#include <string>
#include <vector>

#include "framework/forms/C_DetailGrid2.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_Recebimento_Titulo_Conversao_Detalhe : public TF_DetailGrid2 {
    VELTA_UI_CLASS("TF_Recebimento_Titulo_Conversao_Detalhe")
public:
    explicit TF_Recebimento_Titulo_Conversao_Detalhe(
        velta::ui::Component* AOwner, std::string name = "F_Recebimento_Titulo_Conversao_Detalhe");

    // Code fields with their search button and the name beside them.
    velta::ui::Label lbLocal{this, "lbLocal"};
    velta::ui::DBEdit edLocal{this, "edLocal"};  // CODIGO_EMPRESA_LOCAL
    velta::ui::SpeedButton bLocal{this, "bLocal"};
    velta::ui::DBText txLocal{this, "txLocal"};
    velta::ui::Label lbEmpresa{this, "lbEmpresa"};
    velta::ui::DBEdit edEmpresa{this, "edEmpresa"};  // CODIGO_EMPRESA
    velta::ui::SpeedButton bEmpresa{this, "bEmpresa"};
    velta::ui::Label txEmpresa{this, "txEmpresa"};
    velta::ui::Label lbNumero{this, "lbNumero"};
    velta::ui::DBEdit edNumero{this, "edNumero"};  // NUMERO_TITULO
    velta::ui::Label lbChave{this, "lbChave"};
    velta::ui::DBText txChave{this, "txChave"};  // SEQUENCIAL_TITULO_RECEBER
    velta::ui::Label lbCliente{this, "lbCliente"};
    velta::ui::DBEdit edCliente{this, "edCliente"};  // CODIGO_CLIENTE, read-only
    velta::ui::Label txCliente{this, "txCliente"};
    velta::ui::Label lbEmpenho{this, "lbEmpenho"};
    velta::ui::DBEdit edEmpenho{this, "edEmpenho"};  // CODIGO_EMPENHO
    velta::ui::SpeedButton bEmpenho{this, "bEmpenho"};
    velta::ui::DBText txEmpenho{this, "txEmpenho"};
    velta::ui::Label lbEspecie{this, "lbEspecie"};
    velta::ui::DBEdit edEspecie{this, "edEspecie"};  // CODIGO_ESPECIE
    velta::ui::SpeedButton bEspecie{this, "bEspecie"};
    velta::ui::DBText txEspecie{this, "txEspecie"};
    velta::ui::Label lbAgente{this, "lbAgente"};
    velta::ui::DBEdit edAgente{this, "edAgente"};  // CODIGO_REPRESENTANTE
    velta::ui::SpeedButton bAgente{this, "bAgente"};
    velta::ui::DBText txAgente{this, "txAgente"};
    velta::ui::Label lbCobranca{this, "lbCobranca"};
    velta::ui::DBEdit edCobranca{this, "edCobranca"};  // ID_ESPECIE_COBRANCA
    velta::ui::SpeedButton bCobranca{this, "bCobranca"};
    velta::ui::DBText txCobranca{this, "txCobranca"};
    velta::ui::Label lbBanco{this, "lbBanco"};
    velta::ui::DBEdit edBanco{this, "edBanco"};  // CODIGO_BANCO
    velta::ui::SpeedButton bBanco{this, "bBanco"};
    velta::ui::Label txBanco{this, "txBanco"};
    velta::ui::Label lbMoeda{this, "lbMoeda"};
    velta::ui::DBEdit edMoeda{this, "edMoeda"};  // CODIGO_INDICE
    velta::ui::SpeedButton bMoeda{this, "bMoeda"};
    velta::ui::DBText txMoeda{this, "txMoeda"};
    // Dates and amounts.
    velta::ui::Label lbEmissao{this, "lbEmissao"};
    velta::ui::DBDateEdit edEmissao{this, "edEmissao"};
    velta::ui::Label lbVencOriginal{this, "lbVencOriginal"};
    velta::ui::DBDateEdit edVencOriginal{this, "edVencOriginal"};
    velta::ui::Label lbVencimento{this, "lbVencimento"};
    velta::ui::DBDateEdit edVencimento{this, "edVencimento"};
    velta::ui::Label lbValor{this, "lbValor"};
    velta::ui::DBEdit edValor{this, "edValor"};
    velta::ui::Label lbMulta{this, "lbMulta"};
    velta::ui::DBEdit edMulta{this, "edMulta"};
    velta::ui::Label lbMora{this, "lbMora"};
    velta::ui::DBEdit edMora{this, "edMora"};
    velta::ui::Label lbDesconto{this, "lbDesconto"};
    velta::ui::DBEdit edDesconto{this, "edDesconto"};
    velta::ui::Label lbAte{this, "lbAte"};
    velta::ui::DBDateEdit edDataDesconto{this, "edDataDesconto"};
    velta::ui::Label lbDespesas{this, "lbDespesas"};
    velta::ui::DBEdit edDespesas{this, "edDespesas"};
    velta::ui::Label lbNumeroBanco{this, "lbNumeroBanco"};
    velta::ui::DBEdit edNumeroBanco{this, "edNumeroBanco"};
    velta::ui::Label lbObservacao{this, "lbObservacao"};
    velta::ui::DBMemo edObservacao{this, "edObservacao"};
    velta::ui::GroupBox gbOrigem{this, "gbOrigem"};
    velta::ui::DBText txOrigem{this, "txOrigem"};

    // The configuration column plano_contas_unificado, read at show.
    int plano_contas_unificado = 0;

    void FormShow(velta::ui::Component* Sender) override;
    void Grava() override;
    // Every field on the opener's destination titles.
    void Liga(velta::db::DataSource* fonte);

    // The look-up of one code field: its search and what leaving it fills.
    struct Consulta {
        velta::ui::DBEdit* campo;
        velta::ui::SpeedButton* botao;
        std::string sql;
        int resultado;
        bool palavra;
        void (TF_Recebimento_Titulo_Conversao_Detalhe::*sai)();
    };
    void Pesquisa(const Consulta& c);

    void SaiLocal();
    void SaiEmpresa();
    void SaiEspecie();
    void SaiAgente();
    void SaiEmpenho();
    void SaiCobranca();
    void SaiBanco();
    void SaiMoeda();

private:
    std::vector<Consulta> consultas_;
    // The current title's field, set only while it is inserted or edited.
    void Poe(const char* campo, const velta::rtl::Variant& valor);
};

extern TF_Recebimento_Titulo_Conversao_Detalhe* F_Recebimento_Titulo_Conversao_Detalhe;
