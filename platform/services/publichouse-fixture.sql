-- A small PublicHouse BioWarehouse: the tables and columns the PublicHouse
-- querier reads, with a few compounds, reactions and pathways of E. coli
-- (two data sets, the later one current) and of H. sapiens (two data sets
-- of the same date), and every compound, reaction and pathway of the model
-- shipped with the application (resources/models/central_metabolism.xml),
-- for trying the look-ups on it.
CREATE DATABASE IF NOT EXISTS biospice;
USE biospice;

CREATE TABLE DataSet (WID INT PRIMARY KEY, Name VARCHAR(255), ChangeDate DATETIME);
CREATE TABLE DBID (OtherWID INT, XID VARCHAR(255));
CREATE TABLE Chemical (WID INT PRIMARY KEY, DataSetWID INT, Name VARCHAR(255),
  EmpiricalFormula VARCHAR(255), MolecularWeightCalc DOUBLE, SystematicName TEXT,
  Smiles TEXT, Class VARCHAR(255), BeilsteinName VARCHAR(255));
CREATE TABLE Protein (WID INT PRIMARY KEY, DataSetWID INT, Name VARCHAR(255));
-- Seven columns, in this order: the reaction query reads them by position.
CREATE TABLE Reaction (WID INT PRIMARY KEY, Name VARCHAR(255), DeltaG DOUBLE,
  ECNumber VARCHAR(50), ECNumberProposed VARCHAR(50), Spontaneous VARCHAR(10),
  DataSetWID INT);
CREATE TABLE Reactant (ReactionWID INT, OtherWID INT, Coefficient VARCHAR(20));
CREATE TABLE Product (ReactionWID INT, OtherWID INT, Coefficient VARCHAR(20));
CREATE TABLE Pathway (WID INT PRIMARY KEY, Name VARCHAR(255), DataSetWID INT);
CREATE TABLE PathwayReaction (PathwayWID INT, ReactionWID INT, Hypothetical VARCHAR(10));
CREATE TABLE PathwayLink (Pathway1WID INT, Pathway2WID INT, ChemicalWID INT);
CREATE TABLE SuperPathway (SubPathwayWID INT, SuperPathwayWID INT);
CREATE TABLE SynonymTable (OtherWID INT, Syn VARCHAR(255));
CREATE TABLE Citation (WID INT PRIMARY KEY, Citation TEXT);
CREATE TABLE CitationWIDOtherWID (CitationWID INT, OtherWID INT);
CREATE TABLE CommentTable (OtherWID INT, Comm TEXT);

INSERT INTO DataSet VALUES
  (1, 'EcoCyc Ecol 1.0', '2005-01-01 00:00:00'),
  (2, 'EcoCyc Ecol 2.0', '2008-06-01 00:00:00'),
  (3, 'HumanCyc Hsap', '2007-01-01 00:00:00'),
  (4, 'HumanCyc Hsap mirror', '2007-01-01 00:00:00');

INSERT INTO Chemical VALUES
  (101, 2, 'D-glucose', 'C6H12O6', 180.16, 'alpha-D-glucose, beta-D-glucose;D-Glc',
   'OCC1OC(O)C(O)C(O)C1O', 'sugar', NULL),
  (102, 2, 'ATP', 'C10H16N5O13P3', 507.18, 'adenosine 5-triphosphate,ATP', '', NULL, NULL),
  (103, 2, 'ADP', NULL, NULL, NULL, NULL, NULL, NULL),
  (104, 2, 'glucose-6-phosphate', 'C6H13O9P', 260.14, NULL, NULL, NULL, NULL),
  (105, 1, 'old D-glucose', NULL, NULL, NULL, NULL, NULL, NULL),
  (106, 3, 'human glucose', NULL, NULL, NULL, NULL, NULL, NULL),
  (107, 4, 'mirrored human glucose', NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO Protein VALUES (201, 2, 'hexokinase');
INSERT INTO Reaction VALUES
  (401, 'glucose phosphorylation', -16.7, '2.7.1.1', NULL, 'F', 2),
  (402, 'proposed isomerisation', NULL, NULL, '9.9.9.9', 'True', 2),
  (403, 'bare reaction', NULL, NULL, NULL, NULL, 2),
  (404, 'twin one', NULL, NULL, NULL, NULL, 2),
  (405, 'twin two', NULL, NULL, NULL, NULL, 2);
INSERT INTO DBID VALUES
  (101, 'M_glc'), (102, 'M_atp'), (103, 'M_adp'), (104, 'M_g6p'), (105, 'M_glc'),
  (106, 'M_glc'), (107, 'M_glc'), (201, 'P_hk'), (301, 'X_other'),
  (401, 'R_HEX1'), (402, 'R_PROP'), (403, 'R_BARE'), (404, 'R_TWIN'), (405, 'R_TWIN'),
  (501, 'PWY-GLYC'), (502, 'PWY-SUPER'), (503, 'PWY-GNG');
INSERT INTO Reactant VALUES
  (401, 101, '1'), (401, 102, '1'), (401, 201, '1'), (401, 301, '2'), (402, 104, '1');
INSERT INTO Product VALUES
  (401, 104, '1'), (401, 103, 'x'), (402, 101, '1');
INSERT INTO Pathway VALUES
  (501, 'glycolysis', 2), (502, 'superpathway of glycolysis and TCA', 2),
  (503, 'gluconeogenesis', 2), (504, 'old glycolysis', 1);
INSERT INTO PathwayReaction VALUES (501, 401, 'F'), (501, 402, 'T'), (502, 401, NULL);
INSERT INTO PathwayLink VALUES (501, 503, 101), (502, NULL, 101);
INSERT INTO SuperPathway VALUES (501, 502);
INSERT INTO SynonymTable VALUES
  (101, 'dextrose'), (101, 'grape sugar'), (401, 'HK'), (501, 'EMP pathway');
INSERT INTO Citation VALUES (601, 'Smith J. (2001) Sugars.');
INSERT INTO CitationWIDOtherWID VALUES (601, 101), (601, 401), (601, 501);
INSERT INTO CommentTable VALUES
  (101, 'A sugar <b>sweet</b> & common'), (401, 'ATP-dependent'), (501, 'Central pathway');

-- The shipped model, "Central carbon metabolism (demo)".  The querier finds
-- the data set of a network by the first letter of the first word of the
-- network's name and the first three letters of its second word ("Ccar"),
-- then each element by its identifier in the model (the XID of DBID).
INSERT INTO DataSet VALUES (5, 'Velmora Viz demonstration Ccar 1.0', '2024-01-01 00:00:00');
INSERT INTO Chemical VALUES
  (1001, 5, 'D-Glucose', 'C6H12O6', NULL, NULL, 'OCC1OC(O)C(O)C(O)C1O', NULL, NULL),
  (1002, 5, 'D-Glucose', 'C6H12O6', NULL, NULL, 'OCC1OC(O)C(O)C(O)C1O', NULL, NULL),
  (1003, 5, 'D-Glucose 6-phosphate', 'C6H11O9P', NULL, NULL, NULL, NULL, NULL),
  (1004, 5, 'D-Fructose 6-phosphate', 'C6H11O9P', NULL, NULL, NULL, NULL, NULL),
  (1005, 5, 'D-Fructose 1,6-bisphosphate', NULL, NULL, NULL, NULL, NULL, NULL),
  (1006, 5, 'Dihydroxyacetone phosphate', NULL, NULL, NULL, NULL, NULL, NULL),
  (1007, 5, 'Glyceraldehyde 3-phosphate', NULL, NULL, NULL, NULL, NULL, NULL),
  (1008, 5, '3-Phospho-D-glyceroyl phosphate', NULL, NULL, NULL, NULL, NULL, NULL),
  (1009, 5, '3-Phospho-D-glycerate', NULL, NULL, NULL, NULL, NULL, NULL),
  (1010, 5, 'D-Glycerate 2-phosphate', NULL, NULL, NULL, NULL, NULL, NULL),
  (1011, 5, 'Phosphoenolpyruvate', NULL, NULL, NULL, NULL, NULL, NULL),
  (1012, 5, 'Pyruvate', 'C3H3O3', NULL, NULL, 'CC(=O)C(=O)O', NULL, NULL),
  (1013, 5, 'D-Lactate', NULL, NULL, NULL, 'CC(O)C(=O)O', NULL, NULL),
  (1014, 5, '6-phospho-D-glucono-1,5-lactone', NULL, NULL, NULL, NULL, NULL, NULL),
  (1015, 5, '6-Phospho-D-gluconate', NULL, NULL, NULL, NULL, NULL, NULL),
  (1016, 5, 'D-Ribulose 5-phosphate', NULL, NULL, NULL, NULL, NULL, NULL),
  (1017, 5, 'Acetyl-CoA', NULL, NULL, NULL, NULL, NULL, NULL),
  (1018, 5, 'Coenzyme A', NULL, NULL, NULL, NULL, NULL, NULL),
  (1019, 5, 'Oxaloacetate', NULL, NULL, NULL, NULL, NULL, NULL),
  (1020, 5, 'Citrate', 'C6H5O7', NULL, NULL, 'OC(=O)CC(O)(CC(O)=O)C(O)=O', NULL, NULL),
  (1021, 5, 'Isocitrate', NULL, NULL, NULL, NULL, NULL, NULL),
  (1022, 5, '2-Oxoglutarate', NULL, NULL, NULL, NULL, NULL, NULL),
  (1023, 5, 'Succinyl-CoA', NULL, NULL, NULL, NULL, NULL, NULL),
  (1024, 5, 'Succinate', NULL, NULL, NULL, NULL, NULL, NULL),
  (1025, 5, 'Fumarate', NULL, NULL, NULL, NULL, NULL, NULL),
  (1026, 5, 'L-Malate', NULL, NULL, NULL, NULL, NULL, NULL),
  (1027, 5, 'Ubiquinone-8', NULL, NULL, NULL, NULL, NULL, NULL),
  (1028, 5, 'Ubiquinol-8', NULL, NULL, NULL, NULL, NULL, NULL),
  (1029, 5, 'ATP', 'C10H12N5O13P3', NULL, NULL, NULL, NULL, NULL),
  (1030, 5, 'ADP', NULL, NULL, NULL, NULL, NULL, NULL),
  (1031, 5, 'Phosphate', NULL, NULL, NULL, NULL, NULL, NULL),
  (1032, 5, 'H2O', 'H2O', NULL, NULL, NULL, NULL, NULL),
  (1033, 5, 'H+', NULL, NULL, NULL, NULL, NULL, NULL),
  (1034, 5, 'CO2', 'CO2', NULL, NULL, NULL, NULL, NULL),
  (1035, 5, 'NAD', NULL, NULL, NULL, NULL, NULL, NULL),
  (1036, 5, 'NADH', NULL, NULL, NULL, NULL, NULL, NULL),
  (1037, 5, 'NADP', NULL, NULL, NULL, NULL, NULL, NULL),
  (1038, 5, 'NADPH', NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO Reaction VALUES
  (2001, 'D-glucose transport', NULL, NULL, NULL, 'F', 5),
  (2002, 'Hexokinase (D-glucose:ATP)', NULL, '2.7.1.1', NULL, 'F', 5),
  (2003, 'Glucose-6-phosphate isomerase', NULL, '5.3.1.9', NULL, 'F', 5),
  (2004, 'Phosphofructokinase', NULL, '2.7.1.11', NULL, 'F', 5),
  (2005, 'Fructose-bisphosphate aldolase', NULL, '4.1.2.13', NULL, 'F', 5),
  (2006, 'Triose-phosphate isomerase', NULL, '5.3.1.1', NULL, 'F', 5),
  (2007, 'Glyceraldehyde-3-phosphate dehydrogenase', NULL, '1.2.1.12', NULL, 'F', 5),
  (2008, 'Phosphoglycerate kinase', NULL, '2.7.2.3', NULL, 'F', 5),
  (2009, 'Phosphoglycerate mutase', NULL, '5.4.2.11', NULL, 'F', 5),
  (2010, 'Enolase', NULL, '4.2.1.11', NULL, 'F', 5),
  (2011, 'Pyruvate kinase', NULL, '2.7.1.40', NULL, 'F', 5),
  (2012, 'D-lactate dehydrogenase', NULL, '1.1.1.28', NULL, 'F', 5),
  (2013, 'Glucose 6-phosphate dehydrogenase', NULL, '1.1.1.49', NULL, 'F', 5),
  (2014, '6-phosphogluconolactonase', NULL, '3.1.1.31', NULL, 'F', 5),
  (2015, 'Phosphogluconate dehydrogenase', NULL, '1.1.1.44', NULL, 'F', 5),
  (2016, 'Pyruvate dehydrogenase', NULL, '1.2.4.1', NULL, 'F', 5),
  (2017, 'Citrate synthase', NULL, '2.3.3.1', NULL, 'F', 5),
  (2018, 'Aconitase', NULL, '4.2.1.3', NULL, 'F', 5),
  (2019, 'Isocitrate dehydrogenase (NADP)', NULL, '1.1.1.42', NULL, 'F', 5),
  (2020, '2-Oxoglutarate dehydrogenase', NULL, '1.2.4.2', NULL, 'F', 5),
  (2021, 'Succinyl-CoA synthetase (ADP-forming)', NULL, '6.2.1.5', NULL, 'F', 5),
  (2022, 'Succinate dehydrogenase (irreversible)', NULL, '1.3.5.1', NULL, 'F', 5),
  (2023, 'Fumarase', NULL, '4.2.1.2', NULL, 'F', 5),
  (2024, 'Malate dehydrogenase', NULL, '1.1.1.37', NULL, 'F', 5);
INSERT INTO Reactant VALUES
  (2001, 1001, '1'), (2002, 1002, '1'), (2002, 1029, '1'), (2003, 1003, '1'),
  (2004, 1004, '1'), (2004, 1029, '1'), (2005, 1005, '1'), (2006, 1006, '1'),
  (2007, 1007, '1'), (2007, 1035, '1'), (2007, 1031, '1'), (2008, 1009, '1'),
  (2008, 1029, '1'), (2009, 1010, '1'), (2010, 1010, '1'), (2011, 1030, '1'),
  (2011, 1033, '1'), (2011, 1011, '1'), (2012, 1013, '1'), (2012, 1035, '1'),
  (2013, 1003, '1'), (2013, 1037, '1'), (2014, 1014, '1'), (2014, 1032, '1'),
  (2015, 1015, '1'), (2015, 1037, '1'), (2016, 1018, '1'), (2016, 1035, '1'),
  (2016, 1012, '1'), (2017, 1017, '1'), (2017, 1032, '1'), (2017, 1019, '1'),
  (2018, 1020, '1'), (2019, 1021, '1'), (2019, 1037, '1'), (2020, 1022, '1'),
  (2020, 1018, '1'), (2020, 1035, '1'), (2021, 1029, '1'), (2021, 1018, '1'),
  (2021, 1024, '1'), (2022, 1027, '1'), (2022, 1024, '1'), (2023, 1025, '1'),
  (2023, 1032, '1'), (2024, 1026, '1'), (2024, 1035, '1');
INSERT INTO Product VALUES
  (2001, 1002, '1'), (2002, 1003, '1'), (2002, 1030, '1'), (2002, 1033, '1'),
  (2003, 1004, '1'), (2004, 1005, '1'), (2004, 1030, '1'), (2004, 1033, '1'),
  (2005, 1006, '1'), (2005, 1007, '1'), (2006, 1007, '1'), (2007, 1008, '1'),
  (2007, 1033, '1'), (2007, 1036, '1'), (2008, 1008, '1'), (2008, 1030, '1'),
  (2009, 1009, '1'), (2010, 1032, '1'), (2010, 1011, '1'), (2011, 1029, '1'),
  (2011, 1012, '1'), (2012, 1033, '1'), (2012, 1036, '1'), (2012, 1012, '1'),
  (2013, 1014, '1'), (2013, 1033, '1'), (2013, 1038, '1'), (2014, 1015, '1'),
  (2014, 1033, '1'), (2015, 1034, '1'), (2015, 1038, '1'), (2015, 1016, '1'),
  (2016, 1017, '1'), (2016, 1034, '1'), (2016, 1036, '1'), (2017, 1020, '1'),
  (2017, 1018, '1'), (2017, 1033, '1'), (2018, 1021, '1'), (2019, 1022, '1'),
  (2019, 1034, '1'), (2019, 1038, '1'), (2020, 1034, '1'), (2020, 1036, '1'),
  (2020, 1023, '1'), (2021, 1030, '1'), (2021, 1031, '1'), (2021, 1023, '1'),
  (2022, 1025, '1'), (2022, 1028, '1'), (2023, 1026, '1'), (2024, 1033, '1'),
  (2024, 1036, '1'), (2024, 1019, '1');
INSERT INTO Pathway VALUES
  (3001, 'Glycolysis/Gluconeogenesis', 5), (3002, 'Pentose Phosphate Pathway', 5),
  (3003, 'Citric Acid Cycle', 5), (3004, 'Pyruvate Metabolism', 5), (3005, 'Transport', 5);
INSERT INTO PathwayReaction VALUES
  (3001, 2002, 'F'), (3001, 2003, 'F'), (3001, 2004, 'F'), (3001, 2005, 'F'),
  (3001, 2006, 'F'), (3001, 2007, 'F'), (3001, 2008, 'F'), (3001, 2009, 'F'),
  (3001, 2010, 'F'), (3001, 2011, 'F'), (3002, 2013, 'F'), (3002, 2014, 'F'),
  (3002, 2015, 'F'), (3003, 2017, 'F'), (3003, 2018, 'F'), (3003, 2019, 'F'),
  (3003, 2020, 'F'), (3003, 2021, 'F'), (3003, 2022, 'F'), (3003, 2023, 'F'),
  (3003, 2024, 'F'), (3004, 2016, 'F'), (3004, 2012, 'F'), (3005, 2001, 'F');
INSERT INTO DBID VALUES
  (1001, 'M_glc__D_e'), (1002, 'M_glc__D_c'), (1003, 'M_g6p_c'), (1004, 'M_f6p_c'),
  (1005, 'M_fdp_c'), (1006, 'M_dhap_c'), (1007, 'M_g3p_c'), (1008, 'M_13dpg_c'),
  (1009, 'M_3pg_c'), (1010, 'M_2pg_c'), (1011, 'M_pep_c'), (1012, 'M_pyr_c'),
  (1013, 'M_lac__D_c'), (1014, 'M_6pgl_c'), (1015, 'M_6pgc_c'), (1016, 'M_ru5p__D_c'),
  (1017, 'M_accoa_c'), (1018, 'M_coa_c'), (1019, 'M_oaa_c'), (1020, 'M_cit_c'),
  (1021, 'M_icit_c'), (1022, 'M_akg_c'), (1023, 'M_succoa_c'), (1024, 'M_succ_c'),
  (1025, 'M_fum_c'), (1026, 'M_mal__L_c'), (1027, 'M_q8_c'), (1028, 'M_q8h2_c'),
  (1029, 'M_atp_c'), (1030, 'M_adp_c'), (1031, 'M_pi_c'), (1032, 'M_h2o_c'), (1033, 'M_h_c'),
  (1034, 'M_co2_c'), (1035, 'M_nad_c'), (1036, 'M_nadh_c'), (1037, 'M_nadp_c'),
  (1038, 'M_nadph_c'), (2001, 'R_GLCt'), (2002, 'R_HEX1'), (2003, 'R_PGI'), (2004, 'R_PFK'),
  (2005, 'R_FBA'), (2006, 'R_TPI'), (2007, 'R_GAPD'), (2008, 'R_PGK'), (2009, 'R_PGM'),
  (2010, 'R_ENO'), (2011, 'R_PYK'), (2012, 'R_LDH_D'), (2013, 'R_G6PDH2r'), (2014, 'R_PGL'),
  (2015, 'R_GND'), (2016, 'R_PDH'), (2017, 'R_CS'), (2018, 'R_ACONT'), (2019, 'R_ICDHyr'),
  (2020, 'R_AKGDH'), (2021, 'R_SUCOAS'), (2022, 'R_SUCDi'), (2023, 'R_FUM'), (2024, 'R_MDH'),
  (3001, 'PWY-DEMO-1'), (3002, 'PWY-DEMO-2'), (3003, 'PWY-DEMO-3'), (3004, 'PWY-DEMO-4'),
  (3005, 'PWY-DEMO-5');
