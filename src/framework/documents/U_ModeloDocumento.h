#pragma once

// The run-time objects of a document model: for each of its queries that is
// not a parameter lookup (VELTA.MODELO_DOCUMENTO_QUERY, PESQUISA not 1),
// masters first, a query named prefix + NOME on "DATA_BASE" with the stored
// statement, a data source "RBds_" + NOME on it and, for report models, a
// report pipeline "RBpp_" + NOME whose user name (the name layouts refer to)
// is NOME. The document windows create them when they run a model and free
// them afterwards.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/FieldType.h"

namespace velta::db {
class DataSource;
class Param;
class Query;
}  // namespace velta::db
namespace velta::report {
class DBPipeline;
class Report;
}  // namespace velta::report

// The data type a placeholder takes from a parameter's TIPO, matched
// exactly: "Caracter" text, "Numérico" floating point, "Data" date and time;
// any other leaves it unset.
velta::db::FieldType TipoParametroModelo(std::string_view tipo);
// Gives a placeholder a typed value from a text (a number or a date read
// from it when the type asks for one); an empty text is Null.
void AtribuiTextoParametro(velta::db::Param& param, const std::string& texto);

class TConsultasModelo {
public:
    struct Consulta {
        double id = 0;
        double idMaster = 0;
        std::string nome;
        std::unique_ptr<velta::db::Query> query;
        std::unique_ptr<velta::db::DataSource> dataSource;
        std::unique_ptr<velta::report::DBPipeline> pipeline;
    };

    // prefixo: the queries' name prefix ("RBqry_" or "RBspd_").
    explicit TConsultasModelo(std::string prefixo);
    ~TConsultasModelo();
    TConsultasModelo(const TConsultasModelo&) = delete;
    TConsultasModelo& operator=(const TConsultasModelo&) = delete;

    // Creates the objects of model `idModelo` (after freeing any earlier
    // ones). relatorio: with pipelines. parametros: each placeholder that
    // names a parameter of the model takes the parameter's type and, unless
    // the parameter is internal, its default value. mestreDetalhe: a query
    // with a master reads its placeholders from the master's current row and
    // follows it, and a master opens its closed details when it moves.
    void Criar(double idModelo, bool relatorio, bool parametros, bool mestreDetalhe);
    void Destruir();

    double Modelo() const { return modelo_; }
    std::vector<Consulta>& Consultas() { return consultas_; }
    // The query of the model query NOME (any letter case), or null.
    velta::db::Query* Query(std::string_view nome) const;
    // Binds every pipeline to the report.
    void LigarPipelines(velta::report::Report& report) const;

private:
    std::string prefixo_;
    double modelo_ = 0;
    std::vector<Consulta> consultas_;
};
