-- A small PublicHouse BioWarehouse: the tables and columns the PublicHouse
-- querier reads, with a few compounds, reactions and pathways of E. coli
-- (two data sets, the later one current) and of H. sapiens (two data sets
-- of the same date).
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
