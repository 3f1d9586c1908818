#pragma once

// The SEFAZ check of a load's clients, shared by the check before billing
// (TF_FaturamentoConsultaClienteSefaz) and the check at shipping
// (TF_ExpedicaoNovoConsultaClienteSefaz): each client of the load's orders
// is queried at the registry (TF_SEFAZ), every answer becomes a client
// occurrence, an inactive client is blocked, every order gets its letter
// ('H' enabled, 'B' blocked, 'N' not consulted) and the result table shows
// each order's outcome. Orders whose client could not be consulted count in
// `qtdeNaoConsultado`; an authorised user may release them
// (validarPedidosSemConsulta).
//
// Callers create the dialog, call gerenciaConsultaClienteSefaz with the
// load, read `bloqueado`, `sMsg` and `qtdeNaoConsultado`, and release it.

#include <string>

#include "framework/forms/C_Form5.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_SEFAZ;

// What tells the two checks apart.
struct VarianteConsultaSefaz {
    // Billing takes the load with its child loads; shipping the load alone,
    // with the entity's and the shipping place's conditions.
    bool expedicao = false;
    // Column of the client's letter (TIPO_CONSULTA 1).
    const char* colunaSituacao = "SITUACAO_SEFAZ_FATURAMENTO";
};

class TConsultaClienteSefaz : public TF_Single_Form5 {
    VELTA_UI_CLASS("TConsultaClienteSefaz")
public:
    TConsultaClienteSefaz(velta::ui::Component* AOwner, std::string name,
                          VarianteConsultaSefaz variante);
    ~TConsultaClienteSefaz() override;

    velta::ui::Label lblConsultandoRomaneio{this, "lblConsultandoRomaneio"};
    velta::ui::ProgressBar barraProgressoConsulta{this, "barraProgressoConsulta"};
    velta::ui::RichEdit redtResultado{this, "redtResultado"};

    double romaneioConsulta = 0;
    bool bloqueado = false;
    // Codes of the blocked clients, separated by a carriage return.
    std::string sMsg;
    double qtdeNaoConsultado = 0;

    // Shows the dialog, which runs the check, when the load needs it;
    // otherwise nothing is blocked and nothing is left unconsulted.
    void gerenciaConsultaClienteSefaz(double romaneio);
    // The release of the orders not consulted: the typed account must
    // connect and may release (LIBERA_PEDIDO_SEM_SINTEGRA of that user).
    bool validarPedidosSemConsulta();
    // The whole check of a load (`numero` as shown in the messages): false
    // after the message of a blocked client, or when the orders not
    // consulted are not released for `destino` ("Expedição", "Faturar") by
    // the user and an authorised account.
    bool liberaRomaneio(double romaneio, const std::string& numero, const std::string& destino);
    void executaConsultaSefaz();

    void FormShow(velta::ui::Component* Sender) override;
    void FormActivate(velta::ui::Component* Sender);

    // The registry form the check queries through (owned by the dialog).
    TF_SEFAZ& Sefaz() { return *sefaz_; }

private:
    VarianteConsultaSefaz variante_;
    TF_SEFAZ* sefaz_ = nullptr;
    bool executada_ = false;

    void consultarClientesRomaneio(double romaneio);
    void limparResultado();
    void adicionarLinhaResultado(const std::string& texto, velta::ui::Color cor,
                                 velta::ui::FontStyles estilo = 0);
    std::string situacaoBloqueioCliente(double cliente);
    bool romaneioExigeConsulta(double romaneio);
    void gravarOcorrenciaCliente(const std::string& cnpj, const std::string& historico,
                                 const std::string& xml, double cliente);
    void bloquearCliente(double cliente);
    void atualizarSituacaoSefazPedido(const std::string& situacao, int tipoConsulta, double pedido);
};
