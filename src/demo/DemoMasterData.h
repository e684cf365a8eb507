#pragma once

struct TDemoContext;

// The basic data of a demo fleet: the company and its departments, the four
// category trees with the money names, the look-up lists, the employees, the
// vehicles and a few vehicle pictures. Fills the context with what the
// documents refer to.
class TDemoMasterData
{
public:
    explicit TDemoMasterData(TDemoContext& context) : context_(context) {}

    void Write();

private:
    void WriteCompany();
    void WriteCategories();
    void WriteMoneyNames();
    void WriteLookups();
    void WriteDepartments();
    void WriteEmployees();
    void WriteVehicles();
    void WritePictures();

    TDemoContext& context_;
};
